#pragma once
// The kit's event bus: listeners register per event type and receive every event of that type
// in the order they were added. The bus owns nothing; a listener removes itself before it goes
// away (components do it in OnDisable). A listener that is a component is also dropped by the
// world when it is destroyed, whether or not it removed itself (a subclass that forgot the base
// OnDisable, a world torn down without callbacks).
//
// Delivery is well defined when listeners change the bus meanwhile: each event goes to the
// listeners registered when it was raised, except those removed or destroyed before their turn;
// a listener added meanwhile hears the next event on. Listeners may raise events themselves.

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
#include "engine/core/registration_list.h"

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
    using ListenerList = engine::RegistrationList<HFEventListenerBase>;
    inline static std::map<std::type_index, ListenerList> _subscribersList;

    template <typename T>
    static void AddListener(HFEventListener<T>* listener) {
        const std::type_index type = typeid(T);
        HFEventListenerBase* base = listener;
        _subscribersList[type].Add(base);  // no second entry for the same listener
    }

    // Throws std::invalid_argument when the type or the listener is not registered.
    template <typename T>
    static void RemoveListener(HFEventListener<T>* listener) {
        const std::type_index type = typeid(T);
        HFEventListenerBase* base = listener;
        DropGone(type);
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end()) {
            throw std::invalid_argument("Removing listener \"" + hf_detail::DescribeListener(base) +
                                        "\", but the event type \"" + hf_detail::ReadableTypeName(typeid(T)) +
                                        "\" isn't registered.");
        }
        if (!it->second.Remove(base)) {
            throw std::invalid_argument(
                "Removing listener, but the supplied receiver isn't subscribed to event type \"" +
                hf_detail::ReadableTypeName(typeid(T)) + "\".");
        }
        DropGone(type);
    }

    template <typename T>
    static void TriggerEvent(T newEvent) {
        const std::type_index type = typeid(T);
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end()) return;
        // The list stays in the map while it is walked (DropGone leaves a walked list alone).
        try {
            it->second.ForEach([&newEvent](HFEventListenerBase* l) {
                static_cast<HFEventListener<T>*>(l)->OnHFEvent(newEvent);
            });
        } catch (...) {
            DropGone(type);
            throw;
        }
        DropGone(type);
    }

    static bool SubscriptionExists(std::type_index type, const HFEventListenerBase* receiver) {
        auto it = _subscribersList.find(type);
        return it != _subscribersList.end() && it->second.Contains(receiver);
    }

    // Drops a component's subscriptions (every type): the world calls this when it destroys one.
    static void Forget(const engine::Object* listener);
    // Drops destroyed listeners and the types left without listeners, except lists being walked.
    static void DropGone();

private:
    static void DropGone(std::type_index type) {
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end() || it->second.walking()) return;
        it->second.Compact();
        if (it->second.empty()) _subscribersList.erase(it);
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
