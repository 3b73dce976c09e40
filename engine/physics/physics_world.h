#pragma once
// Internal to engine/physics: the Bullet world behind one engine World. Components register here
// when enabled; every fixed step syncs bodies and colliders from their transforms and fields,
// steps Bullet once, writes the bodies' poses back and delivers the contacts. The world follows
// the transforms of its colliders, bodies and group roots, and a sync visits only those that
// changed (and the colliders registered or changed in structure since the last sync).
//
// The module's work lives in one file per concern: physics_world.cpp (the module, registration,
// the sync and the step), physics_bodies.cpp (bodies and owners), physics_groups.cpp (shapes and
// static groups), physics_contacts.cpp (pair filters and contacts), physics_queries.cpp (rays and
// overlaps).
//
// Bullet objects:
// - a Rigidbody is one btRigidBody whose shape is its one solid collider, or a compound of its
//   solid colliders (its own and those of children without a body of their own); each of its
//   trigger colliders is a separate no-response object that follows it;
// - static colliders (no body above them) are grouped by their root transform into one compound
//   of solid and one of trigger colliders, so a whole level cluster moved by its root moves one
//   broadphase entry, not one per collider.

#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics.h"
#include "engine/physics/sync_util.h"
#include "engine/physics/world_glue.h"

namespace engine::physics_detail {

struct BodyProxy;
struct ColliderProxy;
struct StaticGroup;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// What a Bullet collision object stands for (its user pointer).
struct Handle {
    enum class Kind {
        Trigger,  // a trigger collider that moves with a body
        Body,     // a rigid body
        Group,    // the solid or the trigger colliders of a static group
    };
    Kind kind = Kind::Body;
    bool trigger = false;                 // reports overlaps only
    ColliderProxy* collider = nullptr;    // Trigger, and a Body or Group part with a single shape
    BodyProxy* body = nullptr;            // Body and Trigger
    btCompoundShape* compound = nullptr;  // otherwise Body and Group: child index -> collider
    uint32_t layerBits = 0;               // Body and Group: the layers of its colliders
};

enum class ShapeKind { Box, Sphere };

struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t id = 0;  // new for every registration, so pairs of an earlier one never match
    bool live = false;
    ShapeKind kind = ShapeKind::Box;
    BodyProxy* owner = nullptr;     // attached to a body
    StaticGroup* group = nullptr;   // or static, in its root's group
    Transform* followed = nullptr;  // its transform, as followed
    bool ownerDirty = true;
    // What was last applied to Bullet.
    uint64_t stamp = 0;  // transform chain below the owner body or group root
    int layer = 0;
    bool trigger = false;
    Vector3 size, center;
    float radius = 0;
    Vector3 scale;
    uint64_t movedIn = 0;  // the sync that last moved it (wakes sleeping bodies resting on it)
    bool warned = false;
    bool queued = false;  // waits in the sync's list of colliders to look at
    int childHint = -1;   // its index in the group's compound, when still valid
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;        // a body's trigger collider
    btTransform offset = btTransform::getIdentity();  // pose in the owner's or group's frame
    Handle handle;
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    Transform* followed = nullptr;
    uint32_t id = 0;
    bool live = false;
    bool rebuild = true;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without solid colliders
    std::vector<ColliderProxy*> solids, triggers;
    // Shapes of colliders taken out since the last rebuild (the body may still refer to them).
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    // The transform's pose as last synced, and its chain stamp.
    uint64_t stamp = 0;
    Vector3 pos, scale = Vector3::one();
    Quaternion rot;
    // Field values as applied.
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool useGravity = true, kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float dampingStep = 0;
    bool warnedMass = false, warnedDrag = false;
    uint64_t movedIn = 0;     // the sync that last teleported or moved it
    bool poseChanged = true;  // its transform (or one above) changed since the last sync
    bool claim = false;       // registered since the last sync: colliders below may be its own
    bool writeMove = false;   // a kinematic MovePosition to write back after the step
    Vector3 preStepVelocity;
    Handle handle;
};

// The solid or the trigger colliders of a static group. The compound always holds them all; the
// collision object uses it only for two or more: a single collider's own shape, placed at the
// group's pose times its offset, spares Bullet the compound's boxes and pair algorithm.
struct GroupPart {
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Handle handle;
    ColliderProxy* single = nullptr;  // the member whose shape the object uses, if only one
    int count = 0;
    bool aabbDirty = false;  // a child changed: the compound's box is recomputed
    bool readd = false;      // new layers or a new object: added to the world again to refilter
};

struct StaticGroup {
    Ref<Transform> root;
    Transform* key = nullptr;
    bool live = false;
    GroupPart parts[2];  // solid, trigger
    std::vector<ColliderProxy*> members;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // until the next step has run
    uint64_t stamp = 0;
    Vector3 scale = Vector3::one();
    // The root's world pose, as applied.
    Vector3 position;
    Quaternion rotation;
    btTransform pose = btTransform::getIdentity();
    uint64_t movedIn = 0;
    bool queued = false;  // waits in the sync's list of groups to finish
    btVector3 delta{0, 0, 0};
};

// A flat table keyed by address: open addressing with linear probing, deletion by shifting the
// following entries back, so lookups touch one run of neighbouring slots and no nodes. A
// reference into it holds until the next insertion or erasure.
template <typename Key, typename Value>
class AddressTable {
public:
    Value* Find(const Key* key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (!slots_[i].key) return nullptr;
        }
    }
    Value& operator[](const Key* key) {
        if (Value* v = Find(key)) return *v;
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i].key = key;
        ++size_;
        return slots_[i].value;
    }
    void Erase(const Key* key) {
        if (slots_.empty()) return;
        size_t i = Home(key);
        while (slots_[i].key != key) {
            if (!slots_[i].key) return;
            i = (i + 1) & mask_;
        }
        // Entries after the hole that could not sit at their home slot move back into it.
        for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            size_t home = Home(slots_[j].key);
            bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (stays) continue;
            slots_[i] = std::move(slots_[j]);
            i = j;
        }
        slots_[i] = Slot{};
        --size_;
    }
    size_t size() const { return size_; }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };
    size_t Home(const Key* key) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> shift_);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        size_ = 0;
        for (Slot& s : old)
            if (s.key) (*this)[s.key] = std::move(s.value);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
};

// What the world follows on one transform: the colliders and the body of its object, and the
// group it is the root of.
struct Followed {
    std::vector<ColliderProxy*> colliders;
    BodyProxy* body = nullptr;
    StaticGroup* group = nullptr;
    bool empty() const { return colliders.empty() && !body && !group; }
};

class PhysicsWorld : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    ModulePlace Place() const override { return ModulePlace::Physics; }
    void FixedStep() override;
    void OnSceneLoaded(SceneId scene) override;
    void OnComponentDestroying(Component* component) override;

    // The module of the current world (null without a world).
    static PhysicsWorld* Current();

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;

    // Syncs transforms and colliders when anything may have changed since the last sync.
    // A query's sync takes the followed moves and the registrations; the step's (and an explicit
    // one) also compares every collider's fields.
    void SyncForQuery();
    void Sync(bool forStep, bool fields = true);
    // Syncs done so far (tests check that an unchanged world skips them).
    uint64_t syncCount() const { return syncNumber_; }

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                 RaycastHit* hit, std::vector<RaycastHit>* all);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers);

    // The owner of a body-attached collider, resolved now if needed.
    BodyProxy* OwnerOf(ColliderProxy& c);
    void Wake(BodyProxy& b);

private:
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    // Following transforms and the lists of what a sync looks at.
    Followed& Follow(Transform* t);
    void Unfollow(Transform* t);
    void TakeChangedTransforms();
    void Queue(ColliderProxy& c);
    void Queue(StaticGroup& g);
    void ClaimColliders(BodyProxy& b);
    void ResolveOwner(ColliderProxy& c);
    void Detach(ColliderProxy& c);
    // Static groups.
    StaticGroup* GroupFor(Transform* root);
    void Join(ColliderProxy& c, StaticGroup& g);
    void Leave(ColliderProxy& c);
    int ChildIndex(ColliderProxy& c, GroupPart& part);
    void RetireShape(StaticGroup& g, ColliderProxy& c);
    void ValidateGroup(StaticGroup& g);
    void SyncGroupPose(StaticGroup& g);
    void SyncStatic(ColliderProxy& c);
    void FinishGroup(StaticGroup& g);
    void MoveStaticBox(btCollisionObject& object, const btVector3& delta);
    // Bodies.
    void CheckAttached(ColliderProxy& c);
    void RetireShape(BodyProxy& o, ColliderProxy& c);
    void SyncBodyFields(BodyProxy& b);
    float ValidMass(BodyProxy& b);
    void ApplyBodySettings(BodyProxy& b, bool force);
    void RebuildBody(BodyProxy& b);
    void RemoveBody(BodyProxy& b);
    void TeleportIfMoved(BodyProxy& b);
    void ApplyPending(BodyProxy& b);
    void UpdateTriggerPoses(BodyProxy& b, bool updateAabbs);
    void WakeMovedPartners();
    // Shapes and objects.
    void PlaceInFrame(ColliderProxy& c, const Transform* frame, const Vector3& frameScale);
    std::unique_ptr<btCollisionShape> MakeShape(ColliderProxy& c, const Vector3& scale);
    void RemoveObject(btCollisionObject* o);
    void AddObject(btCollisionObject& o, Handle& h, btCollisionShape* shape);
    void RefilterAll();
    // The step.
    void WriteBack();
    void CollectContacts();
    void Dispatch();

    World& engineWorld_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Filter filter_;

    ProxyPool<ColliderProxy> colliderPool_;
    ProxyPool<BodyProxy> bodyPool_;
    ProxyPool<StaticGroup> groupPool_;
    std::vector<ColliderProxy*> colliders_;  // registration order
    std::vector<BodyProxy*> bodies_;
    std::vector<StaticGroup*> groups_;  // creation order
    // Transforms followed, and what the next sync looks at.
    TransformWatch watch_;
    AddressTable<Transform, Followed> followed_;  // a root's entry names its group
    std::vector<Transform*> changedTransforms_;
    std::vector<ColliderProxy*> queuedColliders_;
    std::vector<StaticGroup*> queuedGroups_;
    std::vector<StaticGroup*> emptiedGroups_;
    std::vector<StaticGroup*> retiring_;  // groups holding shapes until the next step has run
    uint64_t syncNumber_ = 0;
    uint64_t parentChanges_ = 0;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    uint32_t nextId_ = 0;
    uint32_t settingsRevision_ = 0;
    bool structureDirty_ = true;
    bool compact_ = false;
    float stepTime_ = 0.02f;
    Vector3 gravity_;

    ContactTracker<ColliderProxy> contacts_;
};

// --- helpers shared by the module's files ------------------------------------------------------

constexpr float kFriction = 0.6f;

// The per-child pair filter of compounds (the colliders of a body or a group may be on
// different layers).
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);

inline Handle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<Handle*>(o->getUserPointer()) : nullptr;
}

inline ColliderProxy* CompoundChild(const btCompoundShape* compound, int index) {
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound->getChildShape(index)->getUserPointer());
}

inline ColliderProxy* ResolveHit(const Handle* h, int index) {
    if (!h) return nullptr;
    ColliderProxy* c = h->compound ? CompoundChild(h->compound, index) : h->collider;
    return c && c->live ? c : nullptr;
}

inline bool FieldsDiffer(const ColliderProxy& c) {
    if (c.kind == ShapeKind::Sphere) {
        auto* s = static_cast<const SphereCollider*>(c.collider);
        return s->radius != c.radius || s->center != c.center;
    }
    auto* b = static_cast<const BoxCollider*>(c.collider);
    return b->size != c.size || b->center != c.center;
}

inline void StoreFields(ColliderProxy& c) {
    if (c.kind == ShapeKind::Sphere) {
        auto* s = static_cast<const SphereCollider*>(c.collider);
        c.radius = s->radius;
        c.center = s->center;
    } else {
        auto* b = static_cast<const BoxCollider*>(c.collider);
        c.size = b->size;
        c.center = b->center;
    }
    c.layer = c.collider->gameObject()->layer();
}

// Where a collider sits in the frame of an ancestor (its body or its group's root) whose world
// scale is frameScale: the offset of its shape's centre and the scale of its shape.
inline void Placement(const ColliderProxy& c, const Transform* frame, const Vector3& frameScale,
                      btTransform& offset, Vector3& scale) {
    Vector3 cp, cs;
    Quaternion cr;
    RelativePose(c.collider->transform(), frame, cp, cr, cs);
    if (!Finite(cp) || !Finite(cr) || !Finite(cs)) {
        cp = Vector3::zero();
        cr = Quaternion::identity();
        cs = Vector3::one();
    }
    scale = Vector3::Scale(frameScale, cs);
    Vector3 center = c.kind == ShapeKind::Sphere ? static_cast<const SphereCollider*>(c.collider)->center
                                                 : static_cast<const BoxCollider*>(c.collider)->center;
    offset = btTransform(ToBt(cr), ToBt(Vector3::Scale(frameScale, cp + cr * Vector3::Scale(cs, center))));
}

inline bool IsIdentity(const btTransform& t) {
    return t.getOrigin() == btVector3(0, 0, 0) && t.getBasis() == btMatrix3x3::getIdentity();
}

}  // namespace engine::physics_detail
