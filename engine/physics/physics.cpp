/*
 * Forwards the static physics calls to the current 3D world and turns query volumes into Bullet
 * shapes on the way. With no world, queries find nothing, setters on the world do nothing, and
 * getters fall back to project or built-in values. The layer matrix is the exception: it lives in
 * the project settings, so it can be read and changed without a world.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {
// An explicit Ignore or Collide overrides the world's flag, which counts only for UseGlobal.
bool HitTriggers(PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    auto* w = PhysicsWorld::Current();
    return w ? w->gravity() : ProjectSettings::Current().gravity;
}

// Without a current world the value is dropped, not kept for the next one.
void Physics::SetGravity(const Vector3& g) {
    if (auto* w = PhysicsWorld::Current()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    auto* w = PhysicsWorld::Current();
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // Cleared first, so a miss or an absent world never leaves an earlier result in hit.
    hit = RaycastHit{};
    auto* w = PhysicsWorld::Current();
    return w &&
           w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(*w, triggers), &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Passes the list and no single hit, the reverse of Raycast, to collect every collider instead
    // of the nearest.
    if (auto* w = PhysicsWorld::Current())
        w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(*w, triggers), nullptr, &hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    if (!w) return {};
    Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    // One test covers all six values, since a NaN or an infinity in any term makes the sum
    // non-finite; opposite infinities add up to NaN.
    if (!std::isfinite(h.x + h.y + h.z + center.x + center.y + center.z)) {
        Log::Error(
            Str("Physics.OverlapBox: centre ", center, " or half extents ", halfExtents, " is not a number"));
        return {};
    }
    // Flat or zero boxes are raised to half extents of 1e-4, so the shape always has some volume.
    btBoxShape box(ToBt(Vector3::Max(h, Vector3::one() * 1e-4f)));
    // Caps the collision margin so that it stays below the smallest half extent: 0.1 caps it at
    // 0.02501, and 0 at 0.00001.
    box.setMargin(std::min(box.getMargin(), std::min({h.x, h.y, h.z}) * 0.25f + 1e-5f));
    return w->Overlap(box, btTransform(ToBt(orientation.Normalized()), ToBt(center)), layerMask,
                      HitTriggers(*w, triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    if (!w) return {};
    if (!std::isfinite(radius + center.x + center.y + center.z)) {
        Log::Error(Str("Physics.OverlapSphere: centre ", center, " or radius ", radius, " is not a number"));
        return {};
    }
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                      HitTriggers(*w, triggers));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount) {
        Log::Error(Str("Physics.IgnoreLayerCollision: layers ", layer1, " and ", layer2, " must be 0 to 31"));
        return;
    }
    ProjectSettings s = ProjectSettings::Current();
    // Leaves when the matrix already says so, which avoids a new revision and the refiltering that
    // follows it.
    if (s.LayersCollide(layer1, layer2) == !ignore) return;
    s.SetLayersCollide(layer1, layer2, !ignore);
    // The change is made on a copy and installed whole, which raises the revision. It lasts until
    // the settings are replaced or reloaded; the project file is not written.
    ProjectSettings::SetCurrent(s);
}

// Layers out of range collide with nothing, so they are reported as ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !ProjectSettings::Current().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (auto* w = PhysicsWorld::Current()) w->Sync(false);
}

}  // namespace engine
