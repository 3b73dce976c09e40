/*
 * Pairs each registered 2D collider and body with a proxy that holds its Box2D object beside plain
 * copies of component values such as size, scale, mass and drag. Colliders and bodies point at
 * each other: a collider names its owner and the body lists its colliders, so both ends have to
 * change together. A collider without an owner has a static body of its own instead. FixedStep
 * drives the simulation, while queries have their own entry to the sync, SyncForQuery.
 */
#pragma once
// Internal to engine/physics: the Box2D world behind one engine World, in the same shape as the
// 3D one (register on enable, sync before the step, write back after it, contacts by comparing
// touching pairs).

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/world_glue.h"

namespace engine::physics_detail {

struct Body2DProxy;

struct Collider2DProxy {
    Collider2D* collider = nullptr;
    uint32_t id = 0;
    bool live = false;
    bool trigger = false;
    Body2DProxy* owner = nullptr;
    bool ownerDirty = true;
    uint64_t stamp = 0;
    int layer = 0;
    Vector2 size, offset;
    Vector3 scale;
    bool warned = false;
    bool moved = false;
    b2Body* staticBody = nullptr;  // colliders without a body
    // Box2D frees a body's fixtures along with the body, so this pointer dangles once the body is
    // destroyed and must be cleared with it.
    b2Fixture* fixture = nullptr;
};

struct Body2DProxy {
    Rigidbody2D* rb = nullptr;
    uint32_t id = 0;
    bool live = false;
    // Starts true because a new proxy has no Box2D body yet.
    bool rebuild = true;
    // Allocated and freed by the b2World, hence a raw pointer: it is released with DestroyBody,
    // not delete, and dies with the world.
    b2Body* body = nullptr;
    std::vector<Collider2DProxy*> colliders;
    uint64_t stamp = 0;
    Vector3 pos, scale = Vector3::one();
    float angle = 0;       // radians
    b2Vec2 written{0, 0};  // the body's pose when last written to (or read from) the transform
    float writtenAngle = 0;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = 1, drag = 0, angularDrag = 0.05f, gravityScale = 1;
    bool freezeRotation = false;
    bool warned = false;
    bool moved = false;
    bool moving = false;  // a MovePosition / MoveRotation in this step
    b2Vec2 savedVelocity{0, 0};
    b2Vec2 moveTarget{0, 0};
    float moveAngle = 0;
    float savedAngularVelocity = 0;
    Vector2 preStepVelocity;
};

class Physics2DWorld : public WorldModule {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;
    ModulePlace Place() const override { return ModulePlace::Physics2D; }
    void FixedStep() override;
    void OnSceneLoaded(SceneId scene) override;
    void OnComponentDestroying(Component* component) override;

    static Physics2DWorld* Current();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

    Vector2 gravity() const { return gravity_; }
    void SetGravity(const Vector2& g);
    bool queriesHitTriggers = true;

    void SyncForQuery();
    void Sync(bool forStep);
    std::vector<RaycastHit2D> Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                      int mask, bool all);
    std::vector<Collider2D*> OverlapPoint(const Vector2& point, int mask);
    Body2DProxy* OwnerOf(Collider2DProxy& c);

private:
    // Box2D asks this for a pair of fixtures whose bounds overlap; a false answer means no contact
    // is created for them.
    struct Filter : b2ContactFilter {
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    void ResolveOwner(Collider2DProxy& c);
    void Detach(Collider2DProxy& c);
    void DestroyFixture(Collider2DProxy& c);
    void SyncStatic(Collider2DProxy& c);
    void CheckAttached(Collider2DProxy& c);
    void SyncBodyFields(Body2DProxy& b);
    void ApplyMass(Body2DProxy& b);
    void RebuildBody(Body2DProxy& b);
    void TeleportIfMoved(Body2DProxy& b);
    void ApplyPending(Body2DProxy& b);
    b2Fixture* CreateFixture(b2Body* body, Collider2DProxy& c, const b2Vec2& center, float angle,
                             const Vector3& scale);
    void WakeTouching(b2Body* body);
    void WriteBack();
    void CollectContacts();
    void Dispatch();

    World& engineWorld_;
    std::unique_ptr<b2World> world_;
    Filter filter_;
    ProxyPool<Collider2DProxy> colliderPool_;
    ProxyPool<Body2DProxy> bodyPool_;
    std::vector<Collider2DProxy*> colliders_;
    std::vector<Body2DProxy*> bodies_;
    uint32_t nextId_ = 0;
    // The two values start apart, so comparing them reports a change even before the first sync.
    uint32_t ownerEpoch_ = 1, appliedOwnerEpoch_ = 0;
    uint32_t settingsRevision_ = 0;
    // The largest 64-bit value, which a counter going up from zero does not reach in practice, so
    // the first comparison sees a change.
    uint64_t lastChangeCount_ = ~0ull;
    bool structureDirty_ = true;
    bool compact_ = false;
    float stepTime_ = 0.02f;
    Vector2 gravity_;
    ContactTracker<Collider2DProxy> contacts_;
};

}  // namespace engine::physics_detail
