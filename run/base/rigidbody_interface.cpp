/*
 * Forwards movement, force and collider calls to the 2D or 3D body on the same object. Awake looks
 * up the bodies and fixes the mode, so it has to run before the other methods have any effect.
 * Each call then tests both the mode and the body reference, which makes it do nothing once the
 * body is gone. Vectors are three-dimensional throughout: the 2D side drops z on the way in and
 * returns z as 0.
 */
#include "run/base/rigidbody_interface.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {
Vector3 Flat(const Vector2& v) {
    return Vector3(v.x, v.y, 0);
}
}  // namespace

void RigidbodyInterface::Awake() {
    _rigidbody2D = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    _rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (_rigidbody2D) {
        _mode = "2D";
        _collider2D = Ref<Collider2D>(GetComponent<Collider2D>());
    }
    // Tested second on purpose: with both bodies present this overwrites the "2D" set above, while
    // both body references stay filled.
    if (_rigidbody) {
        _mode = "3D";
        _collider = Ref<Collider>(GetComponent<Collider>());
    }
    if (_mode.empty()) {
        Log::Warning(Str("A RigidBodyInterface has been added to ", gameObject()->name(),
                         " but there's no Rigidbody or Rigidbody2D on it."));
    }
}

// position and ColliderBounds look at the 2D body first; everything else follows the mode.
Vector3 RigidbodyInterface::position() const {
    if (_rigidbody2D) return Flat(_rigidbody2D->position());
    if (_rigidbody) return _rigidbody->position();
    return Vector3::zero();
}

Bounds RigidbodyInterface::ColliderBounds() const {
    // A body without a collider gives empty default bounds; it does not fall through to the 3D
    // body.
    if (_rigidbody2D) return _collider2D ? _collider2D->bounds() : Bounds();
    if (_rigidbody) return _collider ? _collider->bounds() : Bounds();
    return Bounds();
}

Vector3 RigidbodyInterface::Velocity() const {
    if (Is2D() && _rigidbody2D) return Flat(_rigidbody2D->velocity());
    if (Is3D() && _rigidbody) return _rigidbody->velocity();
    return Vector3::zero();
}

void RigidbodyInterface::SetVelocity(const Vector3& value) {
    if (Is2D() && _rigidbody2D) _rigidbody2D->SetVelocity(Vector2(value.x, value.y));
    if (Is3D() && _rigidbody) _rigidbody->SetVelocity(value);
}

bool RigidbodyInterface::isKinematic() const {
    if (Is2D() && _rigidbody2D) return _rigidbody2D->isKinematic();
    if (Is3D() && _rigidbody) return _rigidbody->isKinematic;
    return false;
}

void RigidbodyInterface::AddForce(const Vector3& force) {
    // The 2D force is applied as an impulse, whereas the 3D call below uses the body's default
    // force mode.
    if (Is2D() && _rigidbody2D) _rigidbody2D->AddForce(Vector2(force.x, force.y), ForceMode2D::Impulse);
    if (Is3D() && _rigidbody) _rigidbody->AddForce(force);
}

// For 2D the force is turned by the body's own angle before it is added as an impulse. At a
// rotation of 90 degrees, (0, 10) becomes (-10, 0).
void RigidbodyInterface::AddRelativeForce(const Vector3& force) {
    if (Is2D() && _rigidbody2D) {
        const float angle = _rigidbody2D->rotation() * Mathf::Deg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        _rigidbody2D->AddForce(Vector2(force.x * c - force.y * s, force.x * s + force.y * c),
                               ForceMode2D::Impulse);
    }
    if (Is3D() && _rigidbody) _rigidbody->AddRelativeForce(force);
}

void RigidbodyInterface::MovePosition(const Vector3& newPosition) {
    if (Is2D() && _rigidbody2D) _rigidbody2D->MovePosition(Vector2(newPosition.x, newPosition.y));
    if (Is3D() && _rigidbody) _rigidbody->MovePosition(newPosition);
}

void RigidbodyInterface::ResetAngularVelocity() {
    if (Is2D() && _rigidbody2D) _rigidbody2D->SetAngularVelocity(0);
    if (Is3D() && _rigidbody) _rigidbody->SetAngularVelocity(Vector3::zero());
}

void RigidbodyInterface::ResetRotation() {
    if (Is2D() && _rigidbody2D) _rigidbody2D->SetRotation(0);
    if (Is3D() && _rigidbody) _rigidbody->SetRotation(Quaternion::identity());
}

void RigidbodyInterface::IsKinematic(bool status) {
    if (Is2D() && _rigidbody2D) _rigidbody2D->SetKinematic(status);
    if (Is3D() && _rigidbody) _rigidbody->isKinematic = status;
}

// Looks the collider up again on each call instead of using the one kept by Awake, so one added
// later is found too. Despite the name, it takes a collider of any shape.
void RigidbodyInterface::EnableBoxCollider(bool status) {
    if (Is2D()) {
        if (Collider2D* collider = GetComponent<Collider2D>()) collider->SetEnabled(status);
    } else if (Is3D()) {
        if (Collider* collider = GetComponent<Collider>()) collider->SetEnabled(status);
    }
}

Rigidbody2D* RigidbodyInterface::InternalRigidBody2D() const {
    return _rigidbody2D.get();
}

Rigidbody* RigidbodyInterface::InternalRigidBody() const {
    return _rigidbody.get();
}

namespace {
const auto reg = ComponentType<RigidbodyInterface>("RigidbodyInterface");
}
