#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

const bool kModuleRegistered = [] {
    RegisterModuleFactory("physics", [](World& w) { return std::make_unique<PhysicsWorld>(w); });
    return true;
}();

}  // namespace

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
    ModuleCache<PhysicsWorld>::Forget(this);
}

PhysicsWorld* PhysicsWorld::Current() {
    return ModuleCache<PhysicsWorld>::Current();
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

void PhysicsWorld::Register(Collider* c) {
    if (c->proxy_) return;
    ColliderProxy* p = colliderPool_.New();
    p->collider = c;
    p->id = ++nextId_;
    p->live = true;
    p->kind = dynamic_cast<SphereCollider*>(c) ? ShapeKind::Sphere : ShapeKind::Box;
    p->trigger = c->isTrigger;
    p->layer = c->gameObject()->layer();
    p->followed = c->transform();
    Follow(p->followed).colliders.push_back(p);
    c->proxy_ = p;
    colliders_.push_back(p);
    Queue(*p);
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
    if (Followed* f = followed_.Find(p->followed)) {
        std::erase(f->colliders, p);
        if (f->empty()) Unfollow(p->followed);
    }
    compact_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->proxy_) return;
    BodyProxy* b = bodyPool_.New();
    b->rb = rb;
    b->id = ++nextId_;
    b->live = true;
    b->rebuild = true;
    b->claim = true;
    b->handle.kind = Handle::Kind::Body;
    b->handle.body = b;
    b->followed = rb->transform();
    Follow(b->followed).body = b;
    rb->proxy_ = b;
    bodies_.push_back(b);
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
            // A body above may take it, or its root's group.
            c->ownerDirty = true;
            Queue(*c);
        }
        list->clear();
    }
    // The colliders' shapes outlive the body that referred to them.
    b->placeholder.reset();
    b->retired.clear();
    b->live = false;
    b->rb = nullptr;
    if (Followed* f = followed_.Find(b->followed); f && f->body == b) {
        f->body = nullptr;
        if (f->empty()) Unfollow(b->followed);
    }
    compact_ = true;
    structureDirty_ = true;
}

// --- what a sync looks at -----------------------------------------------------------------------

Followed& PhysicsWorld::Follow(Transform* t) {
    watch_.Follow(t);
    return followed_[t];
}

void PhysicsWorld::Unfollow(Transform* t) {
    followed_.Erase(t);
    watch_.Unfollow(t);
}

void PhysicsWorld::Queue(ColliderProxy& c) {
    if (c.queued) return;
    c.queued = true;
    queuedColliders_.push_back(&c);
}

void PhysicsWorld::Queue(StaticGroup& g) {
    if (g.queued) return;
    g.queued = true;
    queuedGroups_.push_back(&g);
}

// Everything on the followed transforms that changed since the last sync: a change of a
// transform above them has put them on the list too.
void PhysicsWorld::TakeChangedTransforms() {
    changedTransforms_.clear();
    watch_.TakeChanged(changedTransforms_);
    // A new parent anywhere may hand a collider to another body or group.
    bool reparented = Transform::parentChangeCount() != parentChanges_;
    parentChanges_ = Transform::parentChangeCount();
    for (Transform* t : changedTransforms_) {
        Followed* f = followed_.Find(t);
        if (!f) continue;
        if (f->group) Queue(*f->group);
        if (f->body) f->body->poseChanged = true;
        for (ColliderProxy* c : f->colliders) {
            if (reparented) {
                c->ownerDirty = true;
            } else if (!c->ownerDirty &&
                       ((c->group && c->group->key == t) || (c->owner && c->owner->followed == t))) {
                continue;  // on its group's root or its body's object: the frame itself moved
            }
            Queue(*c);
        }
    }
    changedTransforms_.clear();
}

// A new body takes the colliders below it that belonged to no body or to one further up.
void PhysicsWorld::ClaimColliders(BodyProxy& b) {
    b.claim = false;
    std::vector<Transform*> stack{b.rb->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (Followed* f = followed_.Find(t)) {
            for (ColliderProxy* c : f->colliders) {
                c->ownerDirty = true;
                Queue(*c);
            }
        }
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

void PhysicsWorld::RefilterAll() {
    for (BodyProxy* b : bodies_)
        if (b->live) b->rebuild = true;
    for (StaticGroup* g : groups_)
        for (GroupPart& part : g->parts) part.readd = true;
}
// --- sync ---------------------------------------------------------------------------------------

void PhysicsWorld::SyncForQuery() {
    if (!structureDirty_ && !watch_.HasChanges() && settingsRevision_ == ProjectSettings::Revision()) return;
    Sync(false, false);
}

void PhysicsWorld::Sync(bool forStep, bool fields) {
    ++syncNumber_;
    if (uint32_t rev = ProjectSettings::Revision(); rev != settingsRevision_) {
        settingsRevision_ = rev;
        RefilterAll();
    }
    if (compact_) {
        compact_ = false;
        colliderPool_.Compact(colliders_);
        bodyPool_.Compact(bodies_);
        groupPool_.Compact(groups_);
    }

    TakeChangedTransforms();
    for (BodyProxy* b : bodies_) {
        if (b->claim) ClaimColliders(*b);
        if (!b->body)
            b->rebuild = true;
        else if (forStep)
            SyncBodyFields(*b);
    }
    // Fields of colliders are plain values that may change at any time (queries read the layer
    // and the trigger flag as they are).
    if (fields)
        for (ColliderProxy* c : colliders_)
            if (!c->queued && (c->collider->isTrigger != c->trigger || FieldsDiffer(*c) ||
                               c->collider->gameObject()->layer() != c->layer))
                Queue(*c);

    // Group roots first (a moved root moves its members without a look at each), then colliders;
    // either may queue more of the other. A group is finished as soon as its pose is read; a
    // collider changing it afterwards queues it again. An emptied group waits for the end, as a
    // collider may still join it.
    for (size_t gi = 0, ci = 0; gi < queuedGroups_.size() || ci < queuedColliders_.size();) {
        for (; gi < queuedGroups_.size(); ++gi) {
            StaticGroup* g = queuedGroups_[gi];
            if (!g->live) {
                g->queued = false;
                continue;
            }
            ValidateGroup(*g);
            if (g->root) SyncGroupPose(*g);
            g->queued = false;
            if (g->members.empty())
                emptiedGroups_.push_back(g);
            else
                FinishGroup(*g);
        }
        for (; ci < queuedColliders_.size(); ++ci) {
            ColliderProxy* c = queuedColliders_[ci];
            c->queued = false;
            if (!c->live) continue;
            if (c->ownerDirty) ResolveOwner(*c);
            if (c->owner)
                CheckAttached(*c);
            else
                SyncStatic(*c);
        }
    }
    queuedColliders_.clear();
    queuedGroups_.clear();
    for (StaticGroup* g : emptiedGroups_)
        if (g->live && g->members.empty()) FinishGroup(*g);
    emptiedGroups_.clear();

    for (BodyProxy* b : bodies_) {
        if (b->rebuild)
            RebuildBody(*b);
        else if (b->poseChanged)
            TeleportIfMoved(*b);
        b->poseChanged = false;
        if (forStep) ApplyPending(*b);
        if (b->movedIn == syncNumber_ || forStep) UpdateTriggerPoses(*b, !forStep);
    }
    WakeMovedPartners();
    structureDirty_ = false;
}

// --- the step -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    stepTime_ = static_cast<float>(engineWorld_.clock().fixedDeltaTime);
    if (!(stepTime_ > 0)) return;
    Sync(true);
    world_->stepSimulation(stepTime_, 0, stepTime_);
    // The step has rebuilt every cached pair of a changed compound: removed shapes can go.
    for (StaticGroup* g : retiring_) g->retired.clear();
    retiring_.clear();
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
}

}  // namespace engine::physics_detail
