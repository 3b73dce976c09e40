/*
 * Registers the collider components as types, adds each collider to the current physics world when
 * enabled and removes it when disabled, and computes world-space boxes. The boxes come from the
 * fields and the transform at each call, so they need no physics world. The search for a
 * collider's body asks the world first and falls back to climbing the transform parents.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Statics in one file are initialised top to bottom, so this type is registered before the two
// below that refer to it by name.
static const auto kColliderType =
    ComponentType<Collider>("Collider").Field("isTrigger", &Collider::isTrigger);
static const auto kBoxColliderType = ComponentType<BoxCollider>("BoxCollider", "Collider")
                                         .Field("size", &BoxCollider::size)
                                         .Field("center", &BoxCollider::center);
static const auto kSphereColliderType = ComponentType<SphereCollider>("SphereCollider", "Collider")
                                            .Field("radius", &SphereCollider::radius)
                                            .Field("center", &SphereCollider::center);

void Collider::OnEnable() {
    if (auto* world = physics_detail::PhysicsWorld::Current()) world->Register(this);
}

void Collider::OnDisable() {
    if (auto* world = physics_detail::PhysicsWorld::Current()) world->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // For a registered collider the world's answer is final, even when it is null. The climb below
    // serves a collider with no proxy, or a time with no current world.
    if (proxy_) {
        if (auto* world = physics_detail::PhysicsWorld::Current()) {
            auto* owner = world->OwnerOf(*proxy_);
            return owner ? owner->rb : nullptr;
        }
    }
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Bounds BoxCollider::bounds() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    Quaternion r = t->rotation();
    Vector3 c = t->position() + r * Vector3::Scale(s, center);
    Vector3 h = Vector3::Scale(s, size) * 0.5f;
    h = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    // Extents of the rotated box along the world axes.
    Vector3 ax = r * Vector3::right(), ay = r * Vector3::up(), az = r * Vector3::forward();
    // Size (1,1,1) at scale (2,1,1) gives h = (1, 0.5, 0.5); turned 90 degrees about y, e becomes
    // (0.5, 0.5, 1) and the box measures 1 by 1 by 2.
    Vector3 e{std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
              std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
              std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
    return Bounds(c, e * 2.0f);
}

Bounds SphereCollider::bounds() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Absolute values keep mirrored scales valid: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 c = t->position() + t->rotation() * Vector3::Scale(s, center);
    return Bounds(c, Vector3::one() * (2.0f * r));
}

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

}  // namespace engine
