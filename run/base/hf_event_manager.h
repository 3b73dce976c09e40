#pragma once
// The kit's event bus: listeners register per event type and receive every event of that type
// in the order they were added. The bus holds plain pointers and owns nothing, so a listener
// removes itself before it goes away (components do it in OnDisable).

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

// The named game event: "GameStart", "PauseOn", "PauseOff", "Save", "Jump", "LifeLost",
// "GameOver", "PlayableCharactersInstantiated", "HighScoreReset".
struct HFGameEvent {
    std::string EventName;

    HFGameEvent() = default;
    explicit HFGameEvent(std::string newName) : EventName(std::move(newName)) {}
};

// Marker base of everything that can listen on the bus.
class HFEventListenerBase {
public:
    virtual ~HFEventListenerBase() = default;
};

template <typename T>
class HFEventListener : public HFEventListenerBase {
public:
    virtual void OnHFEvent(T eventType) = 0;
};

namespace hf_detail {

inline std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// How a listener reads in a message: a component as "Object (Type)", anything else by its type.
inline std::string DescribeListener(const HFEventListenerBase* listener) {
    if (const auto* c = dynamic_cast<const engine::Component*>(listener)) {
        return c->gameObject() ? c->GetName() + " (" + ReadableTypeName(typeid(*c)) + ")"
                               : ReadableTypeName(typeid(*c));
    }
    if (const auto* o = dynamic_cast<const engine::Object*>(listener); o && !o->GetName().empty())
        return o->GetName();
    return ReadableTypeName(typeid(*listener));
}

}  // namespace hf_detail

class HFEventManager {
public:
    inline static std::map<std::type_index, std::vector<HFEventListenerBase*>> _subscribersList;

    template <typename T>
    static void AddListener(HFEventListener<T>* listener) {
        const std::type_index type = typeid(T);
        auto& list = _subscribersList[type];
        HFEventListenerBase* base = listener;
        if (!SubscriptionExists(type, base)) list.push_back(base);
    }

    // Throws std::invalid_argument when the type or the listener is not registered.
    template <typename T>
    static void RemoveListener(HFEventListener<T>* listener) {
        const std::type_index type = typeid(T);
        HFEventListenerBase* base = listener;
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end()) {
            throw std::invalid_argument("Removing listener \"" + hf_detail::DescribeListener(base) +
                                        "\", but the event type \"" + hf_detail::ReadableTypeName(typeid(T)) +
                                        "\" isn't registered.");
        }
        auto& list = it->second;
        for (auto l = list.begin(); l != list.end(); ++l) {
            if (*l == base) {
                list.erase(l);
                if (list.empty()) _subscribersList.erase(it);
                return;
            }
        }
        throw std::invalid_argument(
            "Removing listener, but the supplied receiver isn't subscribed to event type \"" +
            hf_detail::ReadableTypeName(typeid(T)) + "\".");
    }

    template <typename T>
    static void TriggerEvent(T newEvent) {
        auto it = _subscribersList.find(typeid(T));
        if (it == _subscribersList.end()) return;
        // By index, re-reading the list: a listener that (against the rule) removes itself while
        // the event is delivered must not leave us walking a changed vector.
        const std::type_index type = typeid(T);
        for (size_t i = 0;; ++i) {
            auto now = _subscribersList.find(type);
            if (now == _subscribersList.end() || i >= now->second.size()) break;
            static_cast<HFEventListener<T>*>(now->second[i])->OnHFEvent(newEvent);
        }
    }

    static bool SubscriptionExists(std::type_index type, const HFEventListenerBase* receiver) {
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end()) return false;
        for (const auto* l : it->second)
            if (l == receiver) return true;
        return false;
    }
};

// What a listener calls on itself: HFEventStartListening when enabled, HFEventStopListening when
// disabled.
class EventRegister {
public:
    template <typename T>
    static void HFEventStartListening(HFEventListener<T>* caller) {
        HFEventManager::AddListener<T>(caller);
    }
    template <typename T>
    static void HFEventStopListening(HFEventListener<T>* caller) {
        HFEventManager::RemoveListener<T>(caller);
    }
};
