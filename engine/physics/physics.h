#pragma once
// The 3D physics world's global settings and queries. Queries see colliders as they are now:
// a collider moved by its transform since the last step is synced before the query.

#include <limits>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers (true unless changed)
    Ignore,
    Collide,
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    // The collider's object and transform (null when nothing was hit).
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The world's gravity; every scene load resets it to the project default.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries that say UseGlobal hit trigger colliders (default: they do).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The first collider along the ray; a ray that starts inside a collider does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the box (half extents, rotated) or sphere, in a stable order.
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix of the project settings (a change applies to every world).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Applies transform moves and collider changes now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
