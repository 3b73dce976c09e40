#pragma once
// One component over whichever rigid body the object carries, 2D or 3D, so a character's code
// does not care which. The mode follows the bodies present when the object is created ("3D"
// wins when both are there); without a body it logs a warning once and every operation does
// nothing.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody;
class Rigidbody2D;
class Collider;
class Collider2D;
}  // namespace engine

class RigidbodyInterface : public engine::Component {
public:
    void Awake() override;

    // Position and bounds pick the 2D body first; everything else follows the mode.
    engine::Vector3 position() const;
    void SetPosition(const engine::Vector3&) {}  // writing the position never moves the body
    engine::Vector3 Velocity() const;
    void SetVelocity(const engine::Vector3& value);
    engine::Bounds ColliderBounds() const;
    bool isKinematic() const;

    virtual void AddForce(const engine::Vector3& force);
    virtual void AddRelativeForce(const engine::Vector3& force);
    virtual void MovePosition(const engine::Vector3& newPosition);
    virtual void ResetAngularVelocity();
    virtual void ResetRotation();
    virtual void IsKinematic(bool status);
    virtual void EnableBoxCollider(bool status);

    bool Is2D() const { return _mode == "2D"; }
    bool Is3D() const { return _mode == "3D"; }
    engine::Rigidbody2D* InternalRigidBody2D() const;
    engine::Rigidbody* InternalRigidBody() const;
    // "2D", "3D", or empty when the object has no body.
    const std::string& mode() const { return _mode; }

protected:
    std::string _mode;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Ref<engine::Collider> _collider;
    engine::Bounds _colliderBounds;
};
