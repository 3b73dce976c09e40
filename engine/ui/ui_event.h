#pragma once
// Interface events (a button's onClick, a slider's onValueChanged): calls bound in scene data,
// by method name through the type registry, then listeners added in code. Scene data:
//
//   "onClick": [{"target": {"ref": "GUI", "component": "GUIManager"}, "method": "ClosePause"},
//               {"target": {"ref": "GUI/Window"}, "method": "SetActive", "argument": false}]
//
// A target that is a component gets CallMethod(method, argument); a game object gets the
// message (SendMessage), except "SetActive", which sets it active. Without an argument, an event
// that carries a value (a slider's) passes that value. An unknown method is an error in the log
// naming the object and the method; a missing target is an error naming the event's owner.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/method_arg.h"
#include "engine/core/object.h"

namespace engine {

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    MethodArg argument;
};

// Runs the bound calls with a value for those without an argument of their own.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArg& value,
                           const Object* owner, const char* eventName);

class UIEvent {
public:
    std::vector<PersistentCall> persistentCalls;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // owner: the component the event belongs to (for messages).
    void Invoke(const Object* owner = nullptr, const char* eventName = "event") const;

private:
    std::vector<std::function<void()>> listeners_;
};

template <typename T>
class UIEventOf {
public:
    std::vector<PersistentCall> persistentCalls;
    void AddListener(std::function<void(T)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(T value, const Object* owner = nullptr, const char* eventName = "event") const;

private:
    std::vector<std::function<void(T)>> listeners_;
};

void RunListener(const Object* owner, const char* eventName, const std::function<void()>& fn);

template <typename T>
void UIEventOf<T>::Invoke(T value, const Object* owner, const char* eventName) const {
    InvokePersistentCalls(persistentCalls, MethodArg(value), owner, eventName);
    auto copy = listeners_;
    for (auto& l : copy) RunListener(owner, eventName, [&] { l(value); });
}

using UIEventFloat = UIEventOf<float>;
using UIEventBool = UIEventOf<bool>;
using UIEventString = UIEventOf<std::string>;

// Scene-data reading of arguments and events.
template <>
struct FieldTraits<MethodArg> {
    static const char* Name() { return "argument"; }
    static bool Load(MethodArg& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(MethodArg& dst, const MethodArg& src, const Remap& remap);
};

template <>
struct FieldTraits<PersistentCall> {
    static const char* Name() { return "call"; }
    static bool Load(PersistentCall& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(PersistentCall& dst, const PersistentCall& src, const Remap& remap);
};

template <>
struct FieldTraits<UIEvent> {
    static const char* Name() { return "event"; }
    static bool Load(UIEvent& out, const Json& v, LoadContext& ctx, const std::string& path) {
        return FieldTraits<std::vector<PersistentCall>>::Load(out.persistentCalls, v, ctx, path);
    }
    static void Copy(UIEvent& dst, const UIEvent& src, const Remap& remap) {
        FieldTraits<std::vector<PersistentCall>>::Copy(dst.persistentCalls, src.persistentCalls, remap);
    }
};

template <typename T>
struct FieldTraits<UIEventOf<T>> {
    static const char* Name() { return "event"; }
    static bool Load(UIEventOf<T>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        return FieldTraits<std::vector<PersistentCall>>::Load(out.persistentCalls, v, ctx, path);
    }
    static void Copy(UIEventOf<T>& dst, const UIEventOf<T>& src, const Remap& remap) {
        FieldTraits<std::vector<PersistentCall>>::Copy(dst.persistentCalls, src.persistentCalls, remap);
    }
};

}  // namespace engine
