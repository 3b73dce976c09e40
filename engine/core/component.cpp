/*
 * Gives a component access to its game object's name, tag and transform, and forwards its
 * routines, delayed calls and enable changes to the world. Starting work goes through World::Get,
 * while stopping, cancelling and querying test World::Current first and do nothing, or answer
 * false, without a world. Calls by name use the cached type info to find the registered method.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

static const auto kComponentType = ComponentType<Component>("Component", "");

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

std::string Component::GetName() const {
    return gameObject_ ? gameObject_->name() : std::string();
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    // A component without an object therefore matches CompareTag("Untagged").
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const {
    return tag() == t;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the world is told, so isActiveAndEnabled already gives the new answer during the
    // notification.
    enabled_ = on;
    if (World::Current()) World::Current()->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyRequested_;
}

const TypeInfo* Component::typeInfo() const {
    // A separate flag lets a failed lookup, which leaves typeInfo_ null, be remembered as well.
    // The first call must not come from a constructor: typeid would name the class built so far,
    // and that result would stick.
    if (!typeLooked_) {
        typeInfo_ = TypeRegistry::Instance().Find(typeid(*this));
        typeLooked_ = true;
    }
    return typeInfo_;
}

std::string Component::TypeName() const {
    const TypeInfo* info = typeInfo();
    return info ? info->name : std::string(typeid(*this).name());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not enabled_, so a disabled component on an active object can still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error(Str("StartRoutine: '", name(), "' is inactive; the routine does not run"));
        return {};
    }
    return World::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (World::Current()) World::Current()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World::Current()) World::Current()->routines().StopAll(this);
}

void Component::Invoke(const std::string& method, float delay) {
    World::Get().invoker().Invoke(this, method, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    World::Get().invoker().Invoke(this, method, delay, rate, true);
}

void Component::CancelInvoke() {
    if (World::Current()) World::Current()->invoker().Cancel(this);
}

void Component::CancelInvoke(const std::string& method) {
    if (World::Current()) World::Current()->invoker().Cancel(this, method);
}

bool Component::IsInvoking() const {
    return World::Current() && World::Current()->invoker().IsInvoking(this);
}

bool Component::IsInvoking(const std::string& method) const {
    return World::Current() && World::Current()->invoker().IsInvoking(this, method);
}

bool Component::CallMethod(const std::string& method, const MethodArg& arg) {
    const TypeInfo* info = typeInfo();
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    // An unregistered type ends here too, since m is null without type info.
    if (!m) {
        Log::Error(Str("'", name(), "' (", TypeName(), ") has no method '", method, "'"));
        return false;
    }
    // Stays false if the method throws, because the assignment inside the lambda is then never
    // reached.
    bool ok = false;
    World::SafeCall(this, method.c_str(), [&] {
        std::string err;
        ok = m->call(*this, arg, err);
        if (!ok) Log::Error(Str("calling ", method, " on '", name(), "': ", err));
    });
    return ok;
}

}  // namespace engine
