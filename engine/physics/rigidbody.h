#pragma once
// Rigidbody: a 3D body simulated by the physics world, made of the colliders on its object and
// on the children that have no body of their own. Its transform is written after every fixed
// step; setting the transform from code teleports the body (its velocity is kept).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
class PhysicsWorld;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // acts over the next fixed step: dv = F * dt / m
    Acceleration,    // dv = a * dt, whatever the mass
    Impulse,         // dv = I / m, at the next step
    VelocityChange,  // dv = v, at the next step
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
TB_ENUM_FLAGS(RigidbodyConstraints, FreezeAll)
TB_ENUM_RANGE(ForceMode, Force, VelocityChange)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody : public Component {
public:
    // Read at every fixed step. A mass of 0 or less, or a negative drag, is clamped (logged).
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform or MovePosition; pushes dynamic bodies, is pushed by nothing.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // The body's pose (the transform's until the body is in the world).
    Vector3 position() const;
    void SetPosition(const Vector3& p);  // teleports (through the transform)
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves the body to the pose at the next step: a kinematic body sweeps there (pushing what is
    // in the way), a dynamic one is placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // The force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force along (body - (position - up * upwardsModifier)), falling off linearly from full
    // at the explosion's position to nothing at `radius` (radius 0: no fall-off).
    void AddExplosionForce(float force, const Vector3& explosionPosition, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    bool CheckFinite(const Vector3& v, const char* what) const;

    physics_detail::BodyProxy* proxy_ = nullptr;
    // Kept here while the body is not in the world, and applied when it enters it.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleepRequested_ = false;
    // Forces and moves wait for the next fixed step.
    Vector3 pendingForce_, pendingAcceleration_, pendingImpulse_, pendingVelocityChange_;
    Vector3 pendingTorque_, pendingAngularAcceleration_, pendingAngularImpulse_,
        pendingAngularVelocityChange_;
    bool movePending_ = false, rotatePending_ = false;
    Vector3 moveTarget_;
    Quaternion rotateTarget_;
};

}  // namespace engine
