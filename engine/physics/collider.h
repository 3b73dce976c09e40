#pragma once
// 3D colliders and the collision record handed to contact callbacks.
//
// A collider with no Rigidbody on its object or above it is static: it never moves by itself,
// but moving its transform moves it. A collider below a Rigidbody is part of that body.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

namespace physics_detail {
struct ColliderProxy;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Component {
public:
    // A trigger reports overlaps (OnTrigger*) and pushes nothing.
    bool isTrigger = false;

    // The world-space box around the collider, from its fields and transform (also while the
    // collider is disabled or its object inactive).
    virtual Bounds bounds() const = 0;
    // The body this collider moves with: a Rigidbody on its object or the nearest one above it.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();  // local, scaled by the transform
    Vector3 center;                 // local offset of the box centre
    Bounds bounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the transform's scale
    Vector3 center;
    Bounds bounds() const override;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives, seen from the receiving object. Valid during the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    // The other body's velocity minus this one's, as they were before the step.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    // The other collider's object.
    GameObject* gameObject() const;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
