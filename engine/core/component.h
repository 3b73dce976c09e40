#pragma once
// Components: the behaviour attached to a game object. The world calls the hooks below in the
// documented lifecycle order (see README.md); a hook that throws is logged with the object's
// name and does not stop the frame.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/method_arg.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct TypeInfo;

// The per-frame hooks a component class may override. The world lists a component only for the
// hooks its class overrides (see HookMaskOf).
enum HookBits : uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kAllHooks = 7 };
constexpr int kHookCount = 3;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    std::string GetName() const override;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable / OnDisable when the effective state changes.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The registered type of this component (nullptr for unregistered types).
    const TypeInfo* typeInfo() const;
    std::string TypeName() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts (3D and 2D).
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    // Application events.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Routines: run at once up to the first wait; stopped by deactivation and destroy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by method name (game time); they survive deactivation and end with the object.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Calls a registered method of this component by name; false (logged) when it has none.
    bool CallMethod(const std::string& method, const MethodArg& arg = {});

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Lifecycle state (used by the world).
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyRequested() const { return destroyRequested_; }
    bool enabledCalled() const { return enabledCalled_; }
    // The hooks this component is listed for (kAllHooks for a class the registry does not know).
    uint8_t hookMask() const { return hooks_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool startQueued_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyRequested_ = false;
    bool destroying_ = false;  // its destroy has begun: a nested destroy is ignored
    bool listed_ = false;      // in the world's hook lists
    uint8_t hooks_ = kHooksUnknown;
    static constexpr uint8_t kHooksUnknown = 0xff;
    uint32_t hookSlot_[kHookCount] = {};
    bool released_ = false;  // the modules, routines and delayed calls have let it go
    mutable const TypeInfo* typeInfo_ = nullptr;
    mutable bool typeLooked_ = false;
};

// Which hooks T overrides, decided at compile time: `&T::Update` names the Update that lookup
// finds from T, so its type is `void (Component::*)()` exactly when no class between Component
// and T declares one. (Comparing the pointer values instead would be unspecified for virtual
// functions.) An override that is not public cannot be named here and counts as overridden.
template <typename T>
constexpr uint8_t HookMaskOf() {
    uint8_t mask = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    } else {
        mask |= kHookUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= kHookLateUpdate;
    } else {
        mask |= kHookLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= kHookFixedUpdate;
    } else {
        mask |= kHookFixedUpdate;
    }
    return mask;
}

// `c` as a T, or null. A dynamic_cast compares type names along the class's bases at every call;
// whether a concrete class is a T is remembered instead, per T, in a small table keyed by the
// class's type_info (a clash just asks dynamic_cast again). Interfaces that Component is not a
// base of, and virtual bases, still go through dynamic_cast.
template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
        if (!c) return nullptr;
        struct Entry {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        static thread_local Entry known[64];
        const std::type_info* type = &typeid(*c);
        Entry& e = known[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
        if (e.type != type) {
            e.type = type;
            e.is = dynamic_cast<T*>(c) != nullptr;
        }
        return e.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
