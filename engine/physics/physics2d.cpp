/*
 * Connects the 2D components and the static query class to Physics2DWorld, which runs the
 * simulation. Components enter and leave the world in OnEnable and OnDisable, and the world leaves
 * a proxy pointer in each one it has registered. Getters read the Box2D body through that proxy
 * when there is one and otherwise fall back on the component's own fields or the transform.
 * Velocity setters write both places, pose setters write just the transform, and moves and forces
 * wait in the component for the next fixed step. Angles are degrees on this side and radians in
 * Box2D.
 */
#include "engine/physics/physics2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics2d_world.h"

namespace engine {

using physics_detail::Physics2DWorld;

static const auto kCollider2DType = ComponentType<Collider2D>("Collider2D")
                                        .Field("isTrigger", &Collider2D::isTrigger)
                                        .Field("offset", &Collider2D::offset);
static const auto kBoxCollider2DType =
    ComponentType<BoxCollider2D>("BoxCollider2D", "Collider2D").Field("size", &BoxCollider2D::size);
static const auto kRigidbody2DType = ComponentType<Rigidbody2D>("Rigidbody2D")
                                         .Field("bodyType", &Rigidbody2D::bodyType)
                                         .Field("mass", &Rigidbody2D::mass)
                                         .Field("drag", &Rigidbody2D::drag)
                                         .Field("angularDrag", &Rigidbody2D::angularDrag)
                                         .Field("gravityScale", &Rigidbody2D::gravityScale)
                                         .Field("freezeRotation", &Rigidbody2D::freezeRotation)
                                         .Method("WakeUp", &Rigidbody2D::WakeUp)
                                         .Method("Sleep", &Rigidbody2D::Sleep);

namespace {
// Null both for an unregistered component and for a registered one whose body the next Sync has
// still to create, so callers need a single test.
b2Body* BodyOf(physics_detail::Body2DProxy* p) {
    return p ? p->body : nullptr;
}
bool FiniteValue(float v) {
    return std::isfinite(v);
}
}  // namespace

// --- colliders ----------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    if (auto* w = Physics2DWorld::Current()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (auto* w = Physics2DWorld::Current()) w->Unregister(this);
}

// A registered collider asks the world, which resolves a stale owner on the spot. Otherwise the
// walk starts at the collider's own object and takes the nearest Rigidbody2D above it, without
// asking whether that body is registered.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (proxy_) {
        if (auto* w = Physics2DWorld::Current()) {
            auto* owner = w->OwnerOf(*proxy_);
            return owner ? owner->rb : nullptr;
        }
    }
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

Bounds BoxCollider2D::bounds() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    Quaternion r = t->rotation();
    // The offset is local, so it is scaled first and rotated after.
    Vector3 c = t->position() + r * Vector3::Scale(s, Vector3(offset));
    float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
    Vector3 ax = r * Vector3::right(), ay = r * Vector3::up();
    // Half extents of the upright box around the turned one. With size (2, 1), unit scale and a
    // quarter turn, hx = 1, hy = 0.5, ax = (0, 1) and ay = (-1, 0), so e = (0.5, 1).
    Vector3 e{std::fabs(ax.x) * hx + std::fabs(ay.x) * hy, std::fabs(ax.y) * hx + std::fabs(ay.y) * hy, 0};
    return Bounds(c, e * 2.0f);
}

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    // The body wins over the collider here, so for a collider on a child object this can be a
    // different object from the one gameObject() returns.
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}
GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

// --- bodies -------------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    if (auto* w = Physics2DWorld::Current()) w->Register(this);
}

void Rigidbody2D::OnDisable() {
    // Unregister copies the body's velocities back into this component, so a body enabled again
    // later starts with the motion it had.
    if (auto* w = Physics2DWorld::Current()) w->Unregister(this);
}

bool Rigidbody2D::CheckFinite(const Vector2& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    Log::Error(Str("Rigidbody2D on '", name(), "': ", what, " ", v, " is not a number; ignored"));
    return false;
}

Vector2 Rigidbody2D::velocity() const {
    if (auto* b = BodyOf(proxy_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
    if (!CheckFinite(v, "velocity")) return;
    // Kept even without a body: RebuildBody starts a new body with this value.
    velocity_ = v;
    if (auto* b = BodyOf(proxy_)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (auto* b = BodyOf(proxy_)) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (!FiniteValue(w)) {
        Log::Error(Str("Rigidbody2D on '", name(), "': angular velocity ", w, " is not a number; ignored"));
        return;
    }
    angularVelocity_ = w;
    if (auto* b = BodyOf(proxy_)) b->SetAngularVelocity(w * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (auto* b = BodyOf(proxy_)) return {b->GetPosition().x, b->GetPosition().y};
    return Vector2(transform()->position());
}

void Rigidbody2D::SetPosition(const Vector2& p) {
    if (!CheckFinite(p, "position")) return;
    Vector3 cur = transform()->position();
    // The body follows at the next sync, which sees the transform's change. Until then position()
    // still reads the body if there is one.
    transform()->SetPosition(Vector3(p.x, p.y, cur.z));
}

float Rigidbody2D::rotation() const {
    if (auto* b = BodyOf(proxy_)) return b->GetAngle() * Mathf::Rad2Deg;
    float z = transform()->eulerAngles().z;
    // Brings the transform's angle into the signed range, so 270 becomes -90.
    return z > 180.0f ? z - 360.0f : z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!FiniteValue(degrees)) {
        Log::Error(Str("Rigidbody2D on '", name(), "': rotation ", degrees, " is not a number; ignored"));
        return;
    }
    Vector3 e = transform()->eulerAngles();
    transform()->SetRotation(Quaternion::Euler(e.x, e.y, degrees));
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    if (!CheckFinite(p, "MovePosition target")) return;
    // Only a request: ApplyPending turns it into a velocity at the next fixed step. A second call
    // before that replaces the target.
    movePending_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!FiniteValue(degrees)) {
        Log::Error(
            Str("Rigidbody2D on '", name(), "': MoveRotation target ", degrees, " is not a number; ignored"));
        return;
    }
    rotatePending_ = true;
    rotateTarget_ = degrees;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!CheckFinite(force, "force")) return;
    // Calls add up until the step: forces of (1, 0) and (2, 0) act as (3, 0). ApplyPending clears
    // the sums afterwards.
    if (mode == ForceMode2D::Impulse)
        pendingImpulse_ += force;
    else
        pendingForce_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!FiniteValue(torque)) {
        Log::Error(Str("Rigidbody2D on '", name(), "': torque ", torque, " is not a number; ignored"));
        return;
    }
    if (mode == ForceMode2D::Impulse)
        pendingAngularImpulse_ += torque;
    else
        pendingTorque_ += torque;
}

bool Rigidbody2D::IsSleeping() const {
    if (auto* b = BodyOf(proxy_)) return !b->IsAwake();
    return sleepRequested_;
}

void Rigidbody2D::Sleep() {
    // Without a body the wish is remembered, and RebuildBody then creates the body asleep.
    if (auto* b = BodyOf(proxy_))
        b->SetAwake(false);
    else
        sleepRequested_ = true;
}

void Rigidbody2D::WakeUp() {
    // Withdraws a Sleep() made before the body existed, which would otherwise still apply at its
    // creation.
    sleepRequested_ = false;
    if (auto* b = BodyOf(proxy_)) b->SetAwake(true);
}

// --- the world ----------------------------------------------------------------------------------

Vector2 Physics2D::gravity() {
    auto* w = Physics2DWorld::Current();
    // With no world the project setting answers, the same value a new world starts from.
    return w ? w->gravity() : ProjectSettings::Current().gravity2D;
}

void Physics2D::SetGravity(const Vector2& g) {
    if (auto* w = Physics2DWorld::Current()) w->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    auto* w = Physics2DWorld::Current();
    return w ? w->queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (auto* w = Physics2DWorld::Current()) w->queriesHitTriggers = hit;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
    auto* w = Physics2DWorld::Current();
    if (!w) return {};
    auto hits = w->Raycast(origin, direction, distance, layerMask, false);
    // A default hit has no collider and so tests false, which is how callers recognise a miss.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance, int layerMask) {
    auto* w = Physics2DWorld::Current();
    return w ? w->Raycast(origin, direction, distance, layerMask, true) : std::vector<RaycastHit2D>{};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    auto* w = Physics2DWorld::Current();
    return w ? w->OverlapPoint(point, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::SyncTransforms() {
    // Passing false leaves stored moves and forces alone; those belong to the fixed step.
    if (auto* w = Physics2DWorld::Current()) w->Sync(false);
}

}  // namespace engine
