/*
 * Carries out the script-side calls of a body, either at once on the Bullet body or by storing
 * them for the physics world to pick up. Velocity, sleep and wake calls reach Bullet directly when
 * a body exists and otherwise fall back on the values kept in the component. Poses are set through
 * the transform, while forces and moves only gather in pending members until the next fixed step.
 * Vector and quaternion input is checked for NaN and infinity first, and a bad value leaves the
 * state as it was.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

// This static's initialiser does the registering. Only the public settings are listed as fields;
// velocities and pending forces are not.
static const auto kRigidbodyType = ComponentType<Rigidbody>("Rigidbody")
                                       .Field("mass", &Rigidbody::mass)
                                       .Field("drag", &Rigidbody::drag)
                                       .Field("angularDrag", &Rigidbody::angularDrag)
                                       .Field("useGravity", &Rigidbody::useGravity)
                                       .Field("isKinematic", &Rigidbody::isKinematic)
                                       .Field("constraints", &Rigidbody::constraints)
                                       .Method("WakeUp", &Rigidbody::WakeUp)
                                       .Method("Sleep", &Rigidbody::Sleep);

void Rigidbody::OnEnable() {
    if (auto* world = physics_detail::PhysicsWorld::Current()) world->Register(this);
}

void Rigidbody::OnDisable() {
    if (auto* world = physics_detail::PhysicsWorld::Current()) world->Unregister(this);
}

// Callers return on false before storing anything. This matters most for the pending sums: one NaN
// added to a sum would keep it NaN whatever is added later.
bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Error(Str("Rigidbody on '", name(), "': ", what, " ", v, " is not a number; ignored"));
    return false;
}

// Null both before registration and while the proxy has no Bullet body yet, so callers need a
// single test to choose their fallback.
static btRigidBody* BodyOf(physics_detail::BodyProxy* p) {
    return p && p->body ? p->body.get() : nullptr;
}

Vector3 Rigidbody::velocity() const {
    if (auto* b = BodyOf(proxy_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!CheckFinite(v, "velocity")) return;
    velocity_ = v;
    if (auto* b = BodyOf(proxy_)) {
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
        // where it is.
        if (!proxy_->kinematic) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* b = BodyOf(proxy_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!CheckFinite(w, "angular velocity")) return;
    angularVelocity_ = w;
    if (auto* b = BodyOf(proxy_)) {
        b->setAngularVelocity(ToBt(w));
        if (!proxy_->kinematic) b->activate(true);
    }
}

// Reads Bullet's pose, whereas SetPosition writes the transform, so a new position shows here only
// once a sync has carried it over.
Vector3 Rigidbody::position() const {
    if (auto* b = BodyOf(proxy_)) return FromBt(b->getWorldTransform().getOrigin());
    return transform()->position();
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!CheckFinite(p, "position")) return;
    transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
    if (auto* b = BodyOf(proxy_)) return FromBt(b->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Log::Error(Str("Rigidbody on '", name(), "': rotation ", q, " is not a number; ignored"));
        return;
    }
    transform()->SetRotation(q);
}

// Only the target is kept: a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!CheckFinite(p, "MovePosition target")) return;
    movePending_ = true;
    moveTarget_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Log::Error(Str("Rigidbody on '", name(), "': MoveRotation target ", q, " is not a number; ignored"));
        return;
    }
    rotatePending_ = true;
    rotateTarget_ = q.Normalized();
}

// Each mode has its own sum, since mass and step length enter differently for each. Two Force
// calls of (0, 10, 0) before a step leave (0, 20, 0) pending.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite(force, "force")) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

// The force is turned by the rotation at the time of the call; turning the body afterwards does
// not redirect it.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque")) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckFinite(explosionPosition, "explosion position"))
        return;
    Vector3 p = position();
    float distance = Vector3::Distance(p, explosionPosition);
    // The edge itself is outside: at radius 10, a body at distance 10 gets nothing. A radius of 0
    // or less skips both this test and the fall-off.
    if (radius > 0 && distance >= radius) return;
    float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // The upwards modifier bends only the direction; the distance is still measured from the real
    // position. With the body at (3, 0, 0), the explosion at the origin, modifier 4, radius 10 and
    // force 100, the direction is (0.6, 0.8, 0), the scale 0.7 and the result (42, 56, 0).
    Vector3 dir = (p - (explosionPosition - Vector3::up() * upwardsModifier)).Normalized();
    // A body exactly at the lowered point has no direction away from it, so it is pushed straight
    // up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForce(dir * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely considers ready to sleep still counts as awake.
    if (auto* b = BodyOf(proxy_)) return b->getActivationState() == ISLAND_SLEEPING;
    return sleepRequested_;
}

void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = Vector3::zero();
    if (auto* b = BodyOf(proxy_)) {
        if (proxy_->kinematic) return;
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because the plain setter leaves a body with deactivation disabled unchanged.
        b->forceActivationState(ISLAND_SLEEPING);
    } else {
        sleepRequested_ = true;
    }
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (auto* b = BodyOf(proxy_)) {
        if (!proxy_->kinematic) {
            b->forceActivationState(ACTIVE_TAG);
            // Also restarts Bullet's rest timer, so the body does not drop back to sleep on time
            // it had already gathered.
            b->activate(true);
        }
    }
}

}  // namespace engine
