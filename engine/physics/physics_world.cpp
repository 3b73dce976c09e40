#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

PhysicsWorld* g_cacheModule = nullptr;
World* g_cacheWorld = nullptr;

constexpr float kMinExtent = 0.0005f;  // smallest half extent or radius
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 1e7f;
// A manifold point counts as touching up to this separation: resting contacts settle within a
// few micrometres of zero on either side, and a resting stack must not flicker between enter
// and exit.
constexpr float kTouchDistance = 0.001f;
constexpr float kFriction = 0.6f;
constexpr float kSleepThreshold = 0.1f;
constexpr float kPlaceholderRadius = 0.05f;

const bool kModuleRegistered = [] {
    RegisterModuleFactory("physics", [](World& w) { return std::make_unique<PhysicsWorld>(w); });
    return true;
}();

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Handle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<Handle*>(o->getUserPointer()) : nullptr;
}

uint32_t LayerBitsOf(const Handle* h) {
    if (h->kind == Handle::Kind::Trigger) return 1u << h->collider->layer;
    return h->layerBits;
}

bool LayerBitsCollide(uint32_t a, uint32_t b) {
    const ProjectSettings& s = ProjectSettings::Current();
    while (a) {
        int i = std::countr_zero(a);
        if (s.collisionMask[static_cast<size_t>(i)] & b) return true;
        a &= a - 1;
    }
    return false;
}

// Which pairs Bullet tests at all: at least one body; two solid colliders need a dynamic one
// (a kinematic body meets static and kinematic ones only through triggers); never two parts of
// one body; and the layer matrix.
bool PairAllowed(const Handle* a, const Handle* b) {
    if (!a || !b) return false;
    if (!a->body && !b->body) return false;
    if (a->body && a->body == b->body) return false;
    if (!a->trigger && !b->trigger) {
        bool dynamic = (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
        if (!dynamic) return false;
    }
    return LayerBitsCollide(LayerBitsOf(a), LayerBitsOf(b));
}

// Per child of a compound (the colliders of a body or a group may be on different layers).
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
    if (!c0 || !c1) return true;
    return ProjectSettings::Current().LayersCollide(c0->layer, c1->layer);
}

ColliderProxy* CompoundChild(const btCompoundShape* compound, int index) {
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound->getChildShape(index)->getUserPointer());
}

ColliderProxy* ResolveHit(const Handle* h, int index) {
    if (!h) return nullptr;
    ColliderProxy* c = h->compound ? CompoundChild(h->compound, index) : h->collider;
    return c && c->live ? c : nullptr;
}

// Linear damping per second that gives v / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Queries read the collider's layer and trigger flag as they are now, not as last synced.
bool PassesQuery(const ColliderProxy* c, int mask, bool triggers) {
    if (!c || !c->live) return false;
    const Collider* col = c->collider;
    return (!col->isTrigger || triggers) &&
           ((static_cast<uint32_t>(mask) >> col->gameObject()->layer()) & 1u);
}

bool ProxyMayPass(const btBroadphaseProxy* proxy, int mask, bool triggers) {
    const Handle* h = HandleOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!h) return false;
    if (h->kind == Handle::Kind::Trigger) return PassesQuery(h->collider, mask, triggers);
    if (h->kind == Handle::Kind::Group && h->trigger && !triggers) return false;
    return true;  // its colliders are tested one by one
}

bool FieldsDiffer(const ColliderProxy& c) {
    if (c.kind == ShapeKind::Sphere) {
        auto* s = static_cast<const SphereCollider*>(c.collider);
        return s->radius != c.radius || s->center != c.center;
    }
    auto* b = static_cast<const BoxCollider*>(c.collider);
    return b->size != c.size || b->center != c.center;
}

void StoreFields(ColliderProxy& c) {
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
void Placement(const ColliderProxy& c, const Transform* frame, const Vector3& frameScale, btTransform& offset,
               Vector3& scale) {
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

bool IsIdentity(const btTransform& t) {
    return t.getOrigin() == btVector3(0, 0, 0) && t.getRotation() == btQuaternion::getIdentity();
}

}  // namespace

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return PairAllowed(HandleOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                       HandleOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
}

// --- the module ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : engineWorld_(world) {
    (void)kModuleRegistered;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // New pairs of moved objects are found in one pass of the step, not one query per move.
    broadphase_->m_deferedcollide = true;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static colliders update their boxes when they move; nothing else needs a refresh.
    world_->setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    settingsRevision_ = ProjectSettings::Revision();
    gravity_ = ProjectSettings::Current().gravity;
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (BodyProxy* b : bodies_) {
        if (!b->live) continue;
        RemoveBody(*b);
        b->rb->proxy_ = nullptr;
    }
    for (ColliderProxy* c : colliders_) {
        if (!c->live) continue;
        RemoveObject(c->object.get());
        c->collider->proxy_ = nullptr;
    }
    for (StaticGroup* g : groups_)
        for (GroupPart& part : g->parts) RemoveObject(part.object.get());
    contacts_.Clear();
    world_.reset();
    if (g_cacheModule == this) {
        g_cacheModule = nullptr;
        g_cacheWorld = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (w == g_cacheWorld && g_cacheModule) return g_cacheModule;
    PhysicsWorld* m = w->GetModule<PhysicsWorld>();
    if (m) {
        g_cacheWorld = w;
        g_cacheModule = m;
    }
    return m;
}

void PhysicsWorld::OnSceneLoaded(SceneId) {
    SetGravity(ProjectSettings::Current().gravity);
}

void PhysicsWorld::OnComponentDestroying(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component))
        Unregister(c);
    else if (auto* rb = dynamic_cast<Rigidbody*>(component))
        Unregister(rb);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Error(Str("Physics.gravity: ", g, " is not a valid gravity; ignored"));
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet passes the new gravity to awake bodies only.
    for (BodyProxy* b : bodies_) {
        if (!b->live || !b->body || b->kinematic) continue;
        if (b->useGravity) b->body->setGravity(ToBt(g));
        // A new gravity wakes every body, including one asked to sleep since the last step.
        if (b->rb) b->rb->sleepRequested_ = false;
        Wake(*b);
    }
}

void PhysicsWorld::Wake(BodyProxy& b) {
    if (b.body && !b.kinematic) b.body->activate(true);
}

// --- registration -------------------------------------------------------------------------------

ColliderProxy* PhysicsWorld::NewCollider() {
    if (!freeColliders_.empty()) {
        ColliderProxy* p = freeColliders_.back();
        freeColliders_.pop_back();
        *p = ColliderProxy{};
        return p;
    }
    colliderPool_.push_back(std::make_unique<ColliderProxy>());
    return colliderPool_.back().get();
}

BodyProxy* PhysicsWorld::NewBody() {
    if (!freeBodies_.empty()) {
        BodyProxy* p = freeBodies_.back();
        freeBodies_.pop_back();
        *p = BodyProxy{};
        return p;
    }
    bodyPool_.push_back(std::make_unique<BodyProxy>());
    return bodyPool_.back().get();
}

void PhysicsWorld::Register(Collider* c) {
    if (c->proxy_) return;
    ColliderProxy* p = NewCollider();
    p->collider = c;
    p->id = ++nextId_;
    p->live = true;
    p->kind = dynamic_cast<SphereCollider*>(c) ? ShapeKind::Sphere : ShapeKind::Box;
    p->trigger = c->isTrigger;
    p->layer = c->gameObject()->layer();
    c->proxy_ = p;
    colliders_.push_back(p);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    c->proxy_ = nullptr;
    Detach(*p);
    Leave(*p);
    RemoveObject(p->object.get());
    p->object.reset();
    p->shape.reset();
    p->live = false;
    p->collider = nullptr;
    compact_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->proxy_) return;
    BodyProxy* b = NewBody();
    b->rb = rb;
    b->id = ++nextId_;
    b->live = true;
    b->rebuild = true;
    b->handle.kind = Handle::Kind::Body;
    b->handle.body = b;
    rb->proxy_ = b;
    bodies_.push_back(b);
    ++ownerEpoch_;
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyProxy* b = rb->proxy_;
    if (!b) return;
    rb->proxy_ = nullptr;
    if (b->body && !b->kinematic) {
        rb->velocity_ = FromBt(b->body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    RemoveBody(*b);
    for (auto* list : {&b->solids, &b->triggers}) {
        for (ColliderProxy* c : *list) {
            RemoveObject(c->object.get());
            c->object.reset();
            c->owner = nullptr;
            c->ownerDirty = true;
        }
        list->clear();
    }
    // The colliders' shapes outlive the body that referred to them.
    b->placeholder.reset();
    b->retired.clear();
    b->live = false;
    b->rb = nullptr;
    compact_ = true;
    ++ownerEpoch_;
    structureDirty_ = true;
}

// --- shapes and objects -------------------------------------------------------------------------

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(ColliderProxy& c, const Vector3& scale) {
    std::unique_ptr<btCollisionShape> shape;
    bool clamped = false;
    auto clampExtent = [&](float v) {
        v = std::fabs(v);
        if (!(v >= kMinExtent) || !std::isfinite(v)) {
            clamped = true;
            return kMinExtent;
        }
        return v;
    };
    if (c.kind == ShapeKind::Sphere) {
        Vector3 s = Abs(scale);
        shape = std::make_unique<btSphereShape>(clampExtent(c.radius * std::max({s.x, s.y, s.z})));
    } else {
        Vector3 h = Vector3::Scale(Abs(scale), c.size) * 0.5f;
        btVector3 half(clampExtent(h.x), clampExtent(h.y), clampExtent(h.z));
        auto box = std::make_unique<btBoxShape>(half);
        // The default margin would round off (or turn inside out) a small box.
        box->setMargin(std::min(box->getMargin(), half[half.minAxis()] * 0.25f));
        shape = std::move(box);
    }
    if (clamped && !c.warned) {
        if (c.kind == ShapeKind::Sphere)
            Log::Warning(Str("SphereCollider on '", c.collider->name(), "': radius ", c.radius,
                             " gives no volume; using a radius of ", kMinExtent));
        else
            Log::Warning(Str("BoxCollider on '", c.collider->name(), "': size ", c.size,
                             " has no volume; each side is at least ", kMinExtent * 2));
    }
    c.warned = clamped;
    shape->setUserPointer(&c);
    return shape;
}

void PhysicsWorld::PlaceInFrame(ColliderProxy& c, const Transform* frame, const Vector3& frameScale) {
    StoreFields(c);
    c.stamp = ChainStamp(c.collider->transform(), frame);
    Placement(c, frame, frameScale, c.offset, c.scale);
    c.shape = MakeShape(c, c.scale);
}

void PhysicsWorld::RemoveObject(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle()) world_->removeCollisionObject(o);
}

void PhysicsWorld::AddObject(btCollisionObject& o, Handle& h, btCollisionShape* shape) {
    o.setCollisionShape(shape);
    o.setUserPointer(&h);
    o.setFriction(kFriction);
    o.setRestitution(0);
    if (h.kind == Handle::Kind::Trigger) {
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (h.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o.forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveBody(BodyProxy& b) {
    if (b.body && b.body->isInWorld()) world_->removeRigidBody(b.body.get());
    for (ColliderProxy* c : b.triggers) RemoveObject(c->object.get());
    b.body.reset();
    b.compound.reset();
    b.handle.compound = nullptr;
    b.handle.collider = nullptr;
}

void PhysicsWorld::RefilterAll() {
    for (BodyProxy* b : bodies_)
        if (b->live) b->rebuild = true;
    for (StaticGroup* g : groups_)
        for (GroupPart& part : g->parts) part.readd = true;
}

// --- owners: a body above, or the static group of the root --------------------------------------

void PhysicsWorld::ResolveOwner(ColliderProxy& c) {
    c.ownerDirty = false;
    BodyProxy* found = nullptr;
    for (Transform* t = c.collider->transform(); t && !found; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->proxy_ && rb->proxy_->live) found = rb->proxy_;
    }
    if (found) {
        if (found == c.owner) return;
        Leave(c);
        Detach(c);
        c.owner = found;
        c.trigger = c.collider->isTrigger;
        (c.trigger ? found->triggers : found->solids).push_back(&c);
        c.handle = Handle{};
        c.handle.kind = Handle::Kind::Trigger;
        c.handle.trigger = true;
        c.handle.collider = &c;
        c.handle.body = found;
        c.stamp = 0;
        found->rebuild = true;
        return;
    }
    Transform* root = c.collider->transform()->root();
    if (!c.owner && c.group && c.group->live && c.group->root.get() == root) return;
    Detach(c);
    Leave(c);
    Join(c, *GroupFor(root));
}

// Takes a collider out of its body. Its shape may still be part of the body, so it is kept until
// the body is rebuilt at the next sync (unreachable meanwhile: no user pointer).
void PhysicsWorld::Detach(ColliderProxy& c) {
    BodyProxy* o = c.owner;
    if (!o) return;
    std::erase(o->solids, &c);
    std::erase(o->triggers, &c);
    RemoveObject(c.object.get());
    c.object.reset();
    if (c.shape) {
        c.shape->setUserPointer(nullptr);
        o->retired.push_back(std::move(c.shape));
    }
    o->rebuild = true;
    c.owner = nullptr;
    structureDirty_ = true;
}

BodyProxy* PhysicsWorld::OwnerOf(ColliderProxy& c) {
    if (c.ownerDirty || ownerEpoch_ != appliedOwnerEpoch_) ResolveOwner(c);
    return c.owner;
}

// --- static groups ------------------------------------------------------------------------------

StaticGroup* PhysicsWorld::GroupFor(Transform* root) {
    auto it = groupByRoot_.find(root);
    if (it != groupByRoot_.end()) {
        StaticGroup* g = it->second;
        if (g->live && g->root.get() == root) return g;
        // A group whose root was destroyed (the address is in use again): its members regroup.
        groupByRoot_.erase(it);
        for (ColliderProxy* m : std::vector<ColliderProxy*>(g->members)) {
            Leave(*m);
            m->ownerDirty = true;
        }
    }
    StaticGroup* g;
    if (!freeGroups_.empty()) {
        g = freeGroups_.back();
        freeGroups_.pop_back();
        *g = StaticGroup{};
    } else {
        groupPool_.push_back(std::make_unique<StaticGroup>());
        g = groupPool_.back().get();
    }
    g->root = Ref<Transform>(root);
    g->key = root;
    g->live = true;
    for (int i = 0; i < 2; ++i) {
        GroupPart& part = g->parts[i];
        part.shape = std::make_unique<btCompoundShape>(true);
        part.object = std::make_unique<btCollisionObject>();
        part.handle.kind = Handle::Kind::Group;
        part.handle.trigger = i == 1;
        part.handle.compound = part.shape.get();
        part.handle.layerBits = 0;
    }
    Vector3 p, s;
    Quaternion r;
    RelativePose(root, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        p = Vector3::zero();
        r = Quaternion::identity();
        s = Vector3::one();
    }
    g->scale = s;
    g->stamp = ChainStamp(root, nullptr);
    btTransform pose(ToBt(r), ToBt(p));
    for (GroupPart& part : g->parts) {
        part.object->setWorldTransform(pose);
        part.object->setInterpolationWorldTransform(pose);
    }
    groups_.push_back(g);
    groupByRoot_[root] = g;
    return g;
}

void PhysicsWorld::Join(ColliderProxy& c, StaticGroup& g) {
    c.group = &g;
    c.owner = nullptr;
    c.trigger = c.collider->isTrigger;
    PlaceInFrame(c, g.root.get(), g.scale);
    GroupPart& part = g.parts[c.trigger ? 1 : 0];
    part.shape->addChildShape(c.offset, c.shape.get());
    c.childHint = part.shape->getNumChildShapes() - 1;
    ++part.count;
    uint32_t bit = 1u << c.layer;
    if (!(part.handle.layerBits & bit)) {
        part.handle.layerBits |= bit;
        part.readd = true;
    }
    part.aabbDirty = true;
    g.members.push_back(&c);
    c.moved = true;
    structureDirty_ = true;
}

int PhysicsWorld::ChildIndex(ColliderProxy& c, GroupPart& part) {
    btCompoundShape& compound = *part.shape;
    if (c.childHint >= 0 && c.childHint < compound.getNumChildShapes() &&
        compound.getChildShape(c.childHint) == c.shape.get())
        return c.childHint;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == c.shape.get()) return c.childHint = i;
    return -1;
}

// Takes a static collider out of its group; an emptied group goes away at the next sync.
void PhysicsWorld::Leave(ColliderProxy& c) {
    StaticGroup* g = c.group;
    if (!g) return;
    GroupPart& part = g->parts[c.trigger ? 1 : 0];
    if (c.shape) {
        int i = ChildIndex(c, part);
        if (i >= 0) part.shape->removeChildShapeByIndex(i);
        c.shape->setUserPointer(nullptr);
        g->retired.push_back(std::move(c.shape));
    }
    --part.count;
    part.aabbDirty = true;
    std::erase(g->members, &c);
    c.group = nullptr;
    c.childHint = -1;
    structureDirty_ = true;
}

// A group whose root was destroyed or is now below another object: its colliders find their
// new root's group.
void PhysicsWorld::ValidateGroups() {
    for (StaticGroup* g : groups_) {
        if (!g->live) continue;
        if (g->root && !g->root->parent()) continue;
        for (ColliderProxy* m : std::vector<ColliderProxy*>(g->members)) {
            Leave(*m);
            m->ownerDirty = true;
        }
    }
}

void PhysicsWorld::SyncGroupPose(StaticGroup& g) {
    Transform* root = g.root.get();
    uint64_t stamp = ChainStamp(root, nullptr);
    if (stamp == g.stamp) return;
    g.stamp = stamp;
    Vector3 p, s;
    Quaternion r;
    RelativePose(root, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str("Colliders below '", root->name(),
                       "': its transform is not a valid pose; they stay where they were"));
        return;
    }
    if (s != g.scale) {
        g.scale = s;
        for (ColliderProxy* m : g.members) m->stamp = 0;  // placed again below
    }
    btTransform pose(ToBt(r), ToBt(p));
    const btTransform& old = g.parts[0].object->getWorldTransform();
    if (old.getOrigin() == pose.getOrigin() && old.getRotation() == pose.getRotation()) return;
    g.delta = pose.getOrigin() - old.getOrigin();
    for (GroupPart& part : g.parts) {
        part.object->setWorldTransform(pose);
        part.object->setInterpolationWorldTransform(pose);
    }
    g.moved = true;
}

void PhysicsWorld::SyncStatic(ColliderProxy& c) {
    StaticGroup* g = c.group;
    if (!g) return;
    Collider* col = c.collider;
    Transform* t = col->transform();
    Transform* root = g->root.get();
    uint64_t stamp = ChainStamp(t, root);
    bool changed = col->isTrigger != c.trigger || FieldsDiffer(c) || col->gameObject()->layer() != c.layer;
    if (stamp == c.stamp && !changed) return;
    if (stamp != c.stamp && t->root() != root) {
        Leave(c);
        Join(c, *GroupFor(t->root()));
        return;
    }
    btTransform offset;
    Vector3 scale;
    Placement(c, root, g->scale, offset, scale);
    if (changed || scale != c.scale) {
        // A new shape, a new layer or the other part: put it in again.
        Leave(c);
        Join(c, *g);
        return;
    }
    GroupPart& part = g->parts[c.trigger ? 1 : 0];
    int i = ChildIndex(c, part);
    if (i >= 0) part.shape->updateChildTransform(i, offset, false);
    c.offset = offset;
    c.stamp = stamp;
    part.aabbDirty = true;
    c.moved = true;
}

void PhysicsWorld::FinishGroup(StaticGroup& g) {
    if (g.members.empty()) {
        for (GroupPart& part : g.parts) RemoveObject(part.object.get());
        g.retired.clear();
        g.live = false;
        auto it = groupByRoot_.find(g.key);
        if (it != groupByRoot_.end() && it->second == &g) groupByRoot_.erase(it);
        compact_ = true;
        return;
    }
    for (GroupPart& part : g.parts) {
        if (part.count == 0) {
            RemoveObject(part.object.get());
            part.readd = part.aabbDirty = false;
            part.handle.layerBits = 0;
            continue;
        }
        if (part.aabbDirty) part.shape->recalculateLocalAabb();
        if (!part.object->getBroadphaseHandle() || part.readd) {
            RemoveObject(part.object.get());
            AddObject(*part.object, part.handle, part.shape.get());
        } else if (part.aabbDirty || g.moved) {
            MoveStaticBox(*part.object, g.moved ? g.delta : btVector3(0, 0, 0));
        }
        part.readd = part.aabbDirty = false;
    }
}

// The broadphase keeps a static object's box a little larger than the object, stretched along
// its last move: a level that slides under the herd every step then needs a new box only every
// few steps.
void PhysicsWorld::MoveStaticBox(btCollisionObject& object, const btVector3& delta) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 mn, mx;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), mn, mx);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    mn -= threshold;
    mx += threshold;
    const btVector3& fatMin = proxy->m_aabbMin;
    const btVector3& fatMax = proxy->m_aabbMax;
    if (fatMin.x() <= mn.x() && fatMin.y() <= mn.y() && fatMin.z() <= mn.z() && fatMax.x() >= mx.x() &&
        fatMax.y() >= mx.y() && fatMax.z() >= mx.z())
        return;
    constexpr float kStepsAhead = 8, kMostAhead = 2, kMargin = 0.05f;
    for (int i = 0; i < 3; ++i) {
        float ahead = std::min(std::fabs(delta[i]) * kStepsAhead, kMostAhead);
        if (delta[i] < 0)
            mn[i] -= ahead;
        else
            mx[i] += ahead;
    }
    mn -= btVector3(kMargin, kMargin, kMargin);
    mx += btVector3(kMargin, kMargin, kMargin);
    broadphase_->setAabb(proxy, mn, mx, dispatcher_.get());
}

// --- sync ---------------------------------------------------------------------------------------

void PhysicsWorld::SyncForQuery() {
    if (!structureDirty_ && lastChangeCount_ == Transform::changeCount() &&
        settingsRevision_ == ProjectSettings::Revision())
        return;
    Sync(false);
}

void PhysicsWorld::Sync(bool forStep) {
    if (uint32_t rev = ProjectSettings::Revision(); rev != settingsRevision_) {
        settingsRevision_ = rev;
        RefilterAll();
    }
    if (compact_) {
        compact_ = false;
        for (ColliderProxy* c : colliders_)
            if (!c->live) freeColliders_.push_back(c);
        for (BodyProxy* b : bodies_)
            if (!b->live) freeBodies_.push_back(b);
        for (StaticGroup* g : groups_)
            if (!g->live) freeGroups_.push_back(g);
        std::erase_if(colliders_, [](ColliderProxy* c) { return !c->live; });
        std::erase_if(bodies_, [](BodyProxy* b) { return !b->live; });
        std::erase_if(groups_, [](StaticGroup* g) { return !g->live; });
    }
    for (ColliderProxy* c : colliders_) c->moved = false;
    for (BodyProxy* b : bodies_) b->moved = false;
    for (StaticGroup* g : groups_) g->moved = false;

    ValidateGroups();
    bool allOwners = ownerEpoch_ != appliedOwnerEpoch_;
    appliedOwnerEpoch_ = ownerEpoch_;
    for (ColliderProxy* c : colliders_)
        if (allOwners || c->ownerDirty) ResolveOwner(*c);

    for (BodyProxy* b : bodies_) {
        if (!b->body)
            b->rebuild = true;
        else
            SyncBodyFields(*b);
    }
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i]->live) SyncGroupPose(*groups_[i]);
    for (ColliderProxy* c : colliders_) {
        if (c->owner)
            CheckAttached(*c);
        else
            SyncStatic(*c);
    }
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i]->live) FinishGroup(*groups_[i]);
    for (BodyProxy* b : bodies_) {
        if (b->rebuild)
            RebuildBody(*b);
        else
            TeleportIfMoved(*b);
        if (forStep) ApplyPending(*b);
        UpdateTriggerPoses(*b, !forStep);
    }
    WakeMovedPartners();
    lastChangeCount_ = Transform::changeCount();
    structureDirty_ = false;
}

// --- bodies -------------------------------------------------------------------------------------

void PhysicsWorld::CheckAttached(ColliderProxy& c) {
    BodyProxy* o = c.owner;
    Collider* col = c.collider;
    if (col->isTrigger != c.trigger) {
        std::erase(o->solids, &c);
        std::erase(o->triggers, &c);
        RemoveObject(c.object.get());
        c.object.reset();
        if (c.shape) {
            c.shape->setUserPointer(nullptr);
            o->retired.push_back(std::move(c.shape));
        }
        c.trigger = col->isTrigger;
        (c.trigger ? o->triggers : o->solids).push_back(&c);
        o->rebuild = true;
        return;
    }
    if (o->rebuild) return;
    if (ChainStamp(col->transform(), o->rb->transform()) != c.stamp || FieldsDiffer(c) ||
        col->gameObject()->layer() != c.layer)
        o->rebuild = true;
}

float PhysicsWorld::ValidMass(BodyProxy& b) {
    float m = b.rb->mass;
    bool bad = !(m > 0) || !std::isfinite(m) || m > kMaxMass;
    if (bad) {
        float use = m > kMaxMass ? kMaxMass : kMinMass;
        if (!b.warnedMass)
            Log::Warning(Str("Rigidbody on '", b.rb->name(), "': mass ", m, " is out of range; using ", use));
        b.warnedMass = true;
        return use;
    }
    b.warnedMass = false;
    return m;
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b, bool force) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (!b.kinematic) {
        float m = ValidMass(b);
        if (force || m != b.mass) {
            btVector3 inertia(0, 0, 0);
            body->getCollisionShape()->calculateLocalInertia(m, inertia);
            body->setMassProps(m, inertia);
            body->updateInertiaTensor();
            b.mass = m;
        }
    }
    float drag = rb->drag, angularDrag = rb->angularDrag;
    if (!(drag >= 0) || !(angularDrag >= 0) || !std::isfinite(drag) || !std::isfinite(angularDrag)) {
        if (!b.warnedDrag)
            Log::Warning(Str("Rigidbody on '", rb->name(), "': drag ", drag, " / angular drag ", angularDrag,
                             " must be a number of at least 0; using 0"));
        b.warnedDrag = true;
        if (!(drag >= 0) || !std::isfinite(drag)) drag = 0;
        if (!(angularDrag >= 0) || !std::isfinite(angularDrag)) angularDrag = 0;
    } else {
        b.warnedDrag = false;
    }
    if (force || drag != b.drag || angularDrag != b.angularDrag || stepTime_ != b.dampingStep) {
        body->setDamping(DampingFor(drag, stepTime_), DampingFor(angularDrag, stepTime_));
        b.drag = drag;
        b.angularDrag = angularDrag;
        b.dampingStep = stepTime_;
    }
    if (force || rb->constraints != b.constraints) {
        using C = RigidbodyConstraints;
        auto keep = [&](C flag) { return HasFlag(rb->constraints, flag) ? 0.0f : 1.0f; };
        body->setLinearFactor(
            btVector3(keep(C::FreezePositionX), keep(C::FreezePositionY), keep(C::FreezePositionZ)));
        body->setAngularFactor(
            btVector3(keep(C::FreezeRotationX), keep(C::FreezeRotationY), keep(C::FreezeRotationZ)));
        b.constraints = rb->constraints;
    }
    if (force || rb->useGravity != b.useGravity) {
        if (rb->useGravity) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(gravity_));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        b.useGravity = rb->useGravity;
        if (!force) Wake(b);
    }
}

void PhysicsWorld::SyncBodyFields(BodyProxy& b) {
    if (b.rb->isKinematic != b.kinematic) {
        b.rebuild = true;
        return;
    }
    ApplyBodySettings(b, false);
}

void PhysicsWorld::RebuildBody(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    Transform* t = rb->transform();
    Vector3 v = rb->velocity_, w = rb->angularVelocity_;
    bool sleeping = rb->sleepRequested_;
    bool had = static_cast<bool>(b.body);
    if (had) {
        if (!b.kinematic) {
            v = FromBt(b.body->getLinearVelocity());
            w = FromBt(b.body->getAngularVelocity());
        }
        sleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    }
    rb->sleepRequested_ = false;
    RemoveBody(b);
    b.retired.clear();

    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str("Rigidbody on '", rb->name(),
                       "': its transform is not a valid pose; the body keeps its last one"));
        if (had) {
            p = b.pos;
            r = b.rot;
            s = b.scale;
        } else {
            p = Vector3::zero();
            r = Quaternion::identity();
            s = Vector3::one();
        }
        t->SetPositionAndRotation(p, r);
    }
    b.pos = p;
    b.rot = r;
    b.scale = s;
    b.stamp = ChainStamp(t, nullptr);
    b.kinematic = rb->isKinematic;

    b.handle.layerBits = 0;
    float minHalf = 0;
    for (ColliderProxy* c : b.solids) {
        PlaceInFrame(*c, t, s);
        b.handle.layerBits |= 1u << c->layer;
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 extent = mx - mn;
        float half = extent[extent.minAxis()] * 0.5f;
        minHalf = minHalf == 0 ? half : std::min(minHalf, half);
    }
    btCollisionShape* shape;
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
        shape = b.placeholder.get();
    } else if (b.solids.size() == 1 && IsIdentity(b.solids[0]->offset)) {
        // One collider at the body's origin: its shape is the body's shape.
        shape = b.solids[0]->shape.get();
        b.handle.collider = b.solids[0];
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderProxy* c : b.solids) b.compound->addChildShape(c->offset, c->shape.get());
        shape = b.compound.get();
        b.handle.compound = b.compound.get();
    }
    float mass = b.kinematic ? 0.0f : ValidMass(b);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(ToBt(r), ToBt(p));
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = kSleepThreshold;
    info.m_angularSleepingThreshold = kSleepThreshold;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.handle);
    if (b.kinematic) {
        b.body->setCollisionFlags((b.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.mass = mass;
    ApplyBodySettings(b, true);
    if (minHalf > 0) {
        // Fast bodies (a fall under strong gravity) must not pass through thin platforms.
        b.body->setCcdMotionThreshold(minHalf);
        b.body->setCcdSweptSphereRadius(minHalf * 0.8f);
    }
    world_->addRigidBody(b.body.get());
    if (b.kinematic) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(ToBt(v));
        b.body->setAngularVelocity(ToBt(w));
        if (sleeping) {
            b.body->forceActivationState(ISLAND_SLEEPING);
        } else {
            b.body->forceActivationState(ACTIVE_TAG);
            b.body->setDeactivationTime(0);
        }
    }
    for (ColliderProxy* c : b.triggers) {
        PlaceInFrame(*c, t, s);
        c->object = std::make_unique<btCollisionObject>();
        btTransform pose = b.body->getWorldTransform() * c->offset;
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
        AddObject(*c->object, c->handle, c->shape.get());
    }
    b.rebuild = false;
    b.moved = true;
}

void PhysicsWorld::TeleportIfMoved(BodyProxy& b) {
    Transform* t = b.rb->transform();
    uint64_t stamp = ChainStamp(t, nullptr);
    if (stamp == b.stamp) return;
    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str("Rigidbody on '", b.rb->name(),
                       "': its transform was set to an invalid pose; the body keeps its last one"));
        t->SetPositionAndRotation(b.pos, b.rot);
        b.stamp = ChainStamp(t, nullptr);
        return;
    }
    b.stamp = stamp;
    if (s != b.scale) {
        RebuildBody(b);
        return;
    }
    if (p == b.pos && r == b.rot) return;
    b.pos = p;
    b.rot = r;
    btTransform pose(ToBt(r), ToBt(p));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (!b.kinematic) {
        b.body->updateInertiaTensor();
        b.body->activate(true);
    }
    world_->updateSingleAabb(b.body.get());
    b.moved = true;
}

void PhysicsWorld::ApplyPending(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (rb->movePending_ || rb->rotatePending_) {
        btTransform pose = body->getWorldTransform();
        if (rb->movePending_) pose.setOrigin(ToBt(rb->moveTarget_));
        if (rb->rotatePending_) pose.setRotation(ToBt(rb->rotateTarget_));
        rb->movePending_ = rb->rotatePending_ = false;
        body->setWorldTransform(pose);
        if (b.kinematic) {
            // The step turns the move into the kinematic body's velocity.
            b.writeMove = true;
        } else {
            body->setInterpolationWorldTransform(pose);
            body->updateInertiaTensor();
            body->activate(true);
        }
        b.moved = true;
    }
    if (!b.kinematic) {
        const Vector3 zero;
        btScalar invMass = body->getInvMass();
        Vector3 dv = rb->pendingVelocityChange_ + rb->pendingImpulse_ * invMass;
        Vector3 force = rb->pendingForce_ + rb->pendingAcceleration_ * b.mass;
        Vector3 dw = rb->pendingAngularVelocityChange_ + rb->pendingAngularAcceleration_ * stepTime_;
        bool any = dv != zero || force != zero || dw != zero || rb->pendingAngularImpulse_ != zero ||
                   rb->pendingTorque_ != zero;
        if (dv != zero)
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv) * body->getLinearFactor());
        if (force != zero) body->applyCentralForce(ToBt(force));
        if (dw != zero)
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(dw) * body->getAngularFactor());
        if (rb->pendingAngularImpulse_ != zero) body->applyTorqueImpulse(ToBt(rb->pendingAngularImpulse_));
        if (rb->pendingTorque_ != zero) body->applyTorque(ToBt(rb->pendingTorque_));
        if (any) body->activate(true);
    }
    rb->pendingForce_ = rb->pendingAcceleration_ = rb->pendingImpulse_ = rb->pendingVelocityChange_ =
        Vector3::zero();
    rb->pendingTorque_ = rb->pendingAngularAcceleration_ = rb->pendingAngularImpulse_ =
        rb->pendingAngularVelocityChange_ = Vector3::zero();
    b.preStepVelocity = FromBt(body->getLinearVelocity());
}

void PhysicsWorld::UpdateTriggerPoses(BodyProxy& b, bool updateAabbs) {
    if (!b.body) return;
    const btTransform& pose = b.body->getWorldTransform();
    for (ColliderProxy* c : b.triggers) {
        if (!c->object) continue;
        btTransform p = pose * c->offset;
        c->object->setWorldTransform(p);
        c->object->setInterpolationWorldTransform(p);
        if (updateAabbs && c->object->getBroadphaseHandle()) world_->updateSingleAabb(c->object.get());
    }
}

void PhysicsWorld::WakeMovedPartners() {
    auto moved = [](const ColliderProxy* c) {
        if (c->owner) return c->owner->moved;
        return c->moved || (c->group && c->group->moved);
    };
    contacts_.ForEachTouching([&](ColliderProxy* a, ColliderProxy* b) {
        if (moved(a) && b->owner && b->owner->body && !b->owner->body->isActive()) Wake(*b->owner);
        if (moved(b) && a->owner && a->owner->body && !a->owner->body->isActive()) Wake(*a->owner);
    });
}

// --- the step -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    stepTime_ = static_cast<float>(engineWorld_.clock().fixedDeltaTime);
    if (!(stepTime_ > 0)) return;
    Sync(true);
    world_->stepSimulation(stepTime_, 0, stepTime_);
    // The step has rebuilt every cached pair of a changed compound: removed shapes can go.
    for (StaticGroup* g : groups_) g->retired.clear();
    WriteBack();
    CollectContacts();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (BodyProxy* b : bodies_) {
        if (!b->live || !b->body) continue;
        if (b->kinematic) {
            if (!b->writeMove) continue;
            b->writeMove = false;
        } else if (!b->body->isActive()) {
            continue;
        }
        const btTransform& pose = b->body->getWorldTransform();
        Vector3 p = FromBt(pose.getOrigin());
        Quaternion q = FromBt(pose.getRotation());
        if (!Finite(p) || !Finite(q) || !Finite(FromBt(b->body->getLinearVelocity()))) {
            Log::Error(Str("Rigidbody on '", b->rb->name(),
                           "': the simulation gave an invalid pose; the body is put back and stopped"));
            btTransform back(ToBt(b->rot), ToBt(b->pos));
            b->body->setWorldTransform(back);
            b->body->setInterpolationWorldTransform(back);
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Transform* t = b->rb->transform();
        t->SetPositionAndRotation(p, q);
        Vector3 s;
        RelativePose(t, nullptr, b->pos, b->rot, s);
        b->stamp = ChainStamp(t, nullptr);
        UpdateTriggerPoses(*b, true);
    }
    lastChangeCount_ = Transform::changeCount();
}

void PhysicsWorld::CollectContacts() {
    contacts_.BeginStep();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const Handle* h0 = HandleOf(m->getBody0());
        const Handle* h1 = HandleOf(m->getBody1());
        if (!h0 || !h1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderProxy* c0 = ResolveHit(h0, pt.m_index0);
            ColliderProxy* c1 = ResolveHit(h1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            contacts_.Add(c0, c1, point, FromBt(pt.m_normalWorldOnB), pt.getDistance());
        }
    }
    contacts_.Finish();
}

void PhysicsWorld::Dispatch() {
    // The handlers of each phase, in the order of Phase (Enter, Stay, Exit).
    static void (Component::*const kTriggerHooks[])(Collider*) = {
        &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
    static void (Component::*const kCollisionHooks[])(const Collision&) = {
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    static const char* const kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* const kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const auto& events = contacts_.events();
    Collision collision;
    for (const auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            ColliderProxy* self = side == 0 ? e.a : e.b;
            ColliderProxy* other = side == 0 ? e.b : e.a;
            uint32_t selfId = side == 0 ? e.ida : e.idb;
            uint32_t otherId = side == 0 ? e.idb : e.ida;
            auto valid = [&] { return Valid(self, selfId) && Valid(other, otherId); };
            if (!valid()) break;
            Collider* otherCollider = other->collider;
            if (!e.trigger) {
                collision.collider = otherCollider;
                collision.rigidbody = other->owner ? other->owner->rb : nullptr;
                collision.contacts.clear();
                collision.relativeVelocity = Vector3::zero();
                if (e.phase != Phase::Exit) {
                    Vector3 vSelf = self->owner ? self->owner->preStepVelocity : Vector3::zero();
                    Vector3 vOther = other->owner ? other->owner->preStepVelocity : Vector3::zero();
                    collision.relativeVelocity = vOther - vSelf;
                    for (size_t k = e.begin; k < e.begin + e.count; ++k) {
                        const auto& pt = contacts_.point(k);
                        collision.contacts.push_back(
                            ContactPoint{pt.point, side == 0 ? pt.normal : -pt.normal, pt.separation,
                                         self->collider, otherCollider});
                    }
                }
            }
            // The collider's own object, then its body's object when that is another one.
            GameObject* receivers[2] = {self->collider->gameObject(), nullptr};
            if (self->owner && self->owner->rb->gameObject() != receivers[0])
                receivers[1] = self->owner->rb->gameObject();
            int phase = static_cast<int>(e.phase);
            for (GameObject* g : receivers) {
                if (!g || !valid()) continue;
                if (e.trigger) {
                    DeliverToObject(g, kTriggerNames[phase],
                                    [&](Component* c) { (c->*kTriggerHooks[phase])(otherCollider); });
                } else {
                    DeliverToObject(g, kCollisionNames[phase],
                                    [&](Component* c) { (c->*kCollisionHooks[phase])(collision); });
                }
            }
        }
    }
}

// --- queries ------------------------------------------------------------------------------------

namespace {

// Exact ray tests in a shape's own frame: the ray starts at o with unit direction d; a hit lies
// at a distance in [0, maxT]. A ray that starts inside the shape does not hit it.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar maxT, btScalar& t,
            btVector3& n) {
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar inv = 1 / d[i];
        btScalar t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        btScalar s = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || tmin > maxT) return false;
    t = tmin;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar b = o.dot(d), c = o.dot(o) - r * r;
    if (c < 0) return false;  // starts inside
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) return false;
    n = (o + d * t) / r;
    return true;
}

// A ray against the broadphase, then against each collider of the objects it meets, filtered by
// the colliders' current layer and trigger flag before any shape test.
struct RayQuery : btBroadphaseRayCallback, btDbvt::ICollide {
    btVector3 from, dir;
    btScalar length = 0;
    int mask = 0;
    bool triggers = true;
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    btScalar bestT = BT_LARGE_FLOAT;
    btAlignedObjectArray<const btDbvtNode*>* stack = nullptr;
    // The compound being walked: its world transform and the ray in its frame.
    const btCompoundShape* compound = nullptr;
    const btTransform* compoundPose = nullptr;
    btVector3 localFrom, localDir;

    void Test(const ColliderProxy* c, const btCollisionShape* shape, const btTransform& pose,
              const btVector3& o, const btVector3& d, const btMatrix3x3& toWorld) {
        if (!PassesQuery(c, mask, triggers)) return;
        btScalar limit = all ? length : std::min(length, bestT);
        btScalar t;
        btVector3 n;
        btVector3 lo = pose.invXform(o), ld = pose.getBasis().transpose() * d;
        bool hit = shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE
                       ? RaySphere(lo, ld, static_cast<const btSphereShape*>(shape)->getRadius(), limit, t, n)
                       : RayBox(lo, ld, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                                limit, t, n);
        if (!hit) return;
        RaycastHit h;
        h.collider = c->collider;
        h.rigidbody = c->owner ? c->owner->rb : nullptr;
        h.point = FromBt(from + dir * t);
        h.normal = FromBt((toWorld * pose.getBasis() * n).normalized());
        h.distance = t;
        if (all) {
            all->push_back(h);
        } else if (t < bestT) {
            bestT = t;
            best = h;
        }
    }

    void Process(const btDbvtNode* leaf) override { TestChild(leaf->dataAsInt); }

    void TestChild(int index) {
        const ColliderProxy* c = CompoundChild(compound, index);
        if (!c) return;
        Test(c, compound->getChildShape(index), compound->getChildTransform(index), localFrom, localDir,
             compoundPose->getBasis());
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Handle* h = HandleOf(o);
        if (!h || (h->kind == Handle::Kind::Group && h->trigger && !triggers)) return true;
        const btTransform& pose = o->getWorldTransform();
        if (!h->compound) {
            if (h->collider)
                Test(h->collider, o->getCollisionShape(), pose, from, dir, btMatrix3x3::getIdentity());
            return true;
        }
        compound = h->compound;
        compoundPose = &pose;
        localFrom = pose.invXform(from);
        localDir = pose.getBasis().transpose() * dir;
        const btDbvt* tree = compound->getDynamicAabbTree();
        if (!tree || compound->getNumChildShapes() <= 4) {
            for (int i = 0; i < compound->getNumChildShapes(); ++i) TestChild(i);
            return true;
        }
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = localDir[i] == 0 ? BT_LARGE_FLOAT : 1 / localDir[i];
            signs[i] = inverse[i] < 0;
        }
        tree->rayTestInternal(tree->m_root, localFrom, localFrom + localDir * length, inverse, signs, length,
                              btVector3(0, 0, 0), btVector3(0, 0, 0), *stack, *this);
        return true;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::vector<ColliderProxy*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyMayPass(proxy, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool first = w0->getCollisionObject() != probe;
        const btCollisionObjectWrapper* w = first ? w0 : w1;
        const Handle* h = HandleOf(w->getCollisionObject());
        int index = first ? index0 : index1;
        ColliderProxy* c = h ? (h->compound ? CompoundChild(h->compound, index) : h->collider) : nullptr;
        if (PassesQuery(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                           bool triggers, RaycastHit* hit, std::vector<RaycastHit>* all) {
    constexpr float kLongest = 1e5f;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error(Str("Physics.Raycast: origin ", origin, ", direction ", direction, " or distance ",
                       maxDistance, " is not a number"));
        return false;
    }
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    SyncForQuery();
    RayQuery q;
    q.from = ToBt(origin);
    q.dir = ToBt(dir);
    q.length = std::min(maxDistance, kLongest);
    q.mask = mask;
    q.triggers = triggers;
    q.all = all;
    q.stack = &rayStack_;
    for (int i = 0; i < 3; ++i) {
        q.m_rayDirectionInverse[i] = q.dir[i] == 0 ? BT_LARGE_FLOAT : 1 / q.dir[i];
        q.m_signs[i] = q.m_rayDirectionInverse[i] < 0;
    }
    q.m_lambda_max = q.length;
    broadphase_->rayTest(q.from, q.from + q.dir * q.length, q);
    if (all) {
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !all->empty();
    }
    if (!q.best.collider) return false;
    if (hit) *hit = q.best;
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, int mask,
                                             bool triggers) {
    SyncForQuery();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    world_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* c : cb.found) out.push_back(c->collider);
    return out;
}

}  // namespace engine::physics_detail
