/*
 * Builds Bullet shapes for colliders and keeps those without a body in static groups, one group
 * per root transform, with a solid part and a trigger part. Join and Leave edit a part's compound
 * shape and flag what changed; FinishGroup later carries the flags into the Bullet world. Sync
 * drives this: ValidateGroup and SyncGroupPose read the root, FinishGroup runs, then SyncStatic
 * looks at queued colliders and may queue their group for another finish. Member offsets are
 * relative to the root, so a moved root costs one new pose per part.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

constexpr float kMinExtent = 0.0005f;  // smallest half extent or radius

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

// --- shapes and objects -------------------------------------------------------------------------

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(ColliderProxy& c, const Vector3& scale) {
    std::unique_ptr<btCollisionShape> shape;
    bool clamped = false;
    auto clampExtent = [&](float v) {
        v = std::fabs(v);
        // Written as a negated >= so that NaN, for which the comparison fails, is caught as well;
        // infinity also falls back to the minimum. A zero size thus still gives Bullet a shape
        // with volume.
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
        // Half extents, with the scale's signs dropped: size (2, 2, 2) under scale (1, -3, 1)
        // gives (1, 3, 1). A negative size is made positive by clampExtent.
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

// The caller must have set the world transform: Bullet computes the object's first box from it and
// the shape on adding.
void PhysicsWorld::AddObject(btCollisionObject& o, Handle& h, btCollisionShape* shape) {
    o.setCollisionShape(shape);
    o.setUserPointer(&h);
    o.setFriction(kFriction);
    o.setRestitution(0);
    if (h.kind == Handle::Kind::Trigger) {
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair in which neither object is active. Kept awake, a trigger still gets
        // its pairs with sleeping bodies processed.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (h.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Sleeping objects are passed over when Bullet refreshes boxes, as the world does not
        // force updates; a group's box moves through MoveStaticBox.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// --- static groups ------------------------------------------------------------------------------

StaticGroup* PhysicsWorld::GroupFor(Transform* root) {
    if (Followed* f = followed_.Find(root); f && f->group) {
        StaticGroup* g = f->group;
        if (g->live && g->root.get() == root) return g;
        // A group whose root was destroyed (the address is in use again): its members regroup.
        f->group = nullptr;
        // Leave erases from g->members, hence the loop over a copy. The members are left for the
        // queue to place; none joins the new group here.
        for (ColliderProxy* m : std::vector<ColliderProxy*>(g->members)) {
            Leave(*m);
            m->ownerDirty = true;
            Queue(*m);
        }
    }
    StaticGroup* g = groupPool_.New();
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
    // A root with an invalid pose starts at the identity, so no NaN reaches Bullet. Its stamp is
    // stored all the same: SyncGroupPose tries again once the root changes.
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        p = Vector3::zero();
        r = Quaternion::identity();
        s = Vector3::one();
    }
    g->scale = s;
    g->stamp = ChainStamp(root, nullptr);
    g->position = p;
    g->rotation = r;
    g->pose = btTransform(ToBt(r), ToBt(p));
    groups_.push_back(g);
    Follow(root).group = g;
    return g;
}

// The collider must not be in a group already, as c.group is overwritten; SyncStatic runs Leave
// first. The object's pose, box and pairs are not updated yet: the part is flagged and the group
// queued for FinishGroup.
void PhysicsWorld::Join(ColliderProxy& c, StaticGroup& g) {
    c.group = &g;
    c.owner = nullptr;
    c.trigger = c.collider->isTrigger;
    PlaceInFrame(c, g.root.get(), g.scale);
    GroupPart& part = g.parts[c.trigger ? 1 : 0];
    part.shape->addChildShape(c.offset, c.shape.get());
    c.childHint = part.shape->getNumChildShapes() - 1;
    ++part.count;
    uint32_t bit = LayerBit(c.layer);
    // Overlap filtering happens when a pair is formed, so a layer new to the part needs a re-add
    // to form pairs it was denied before. Leave does not take bits away; FinishGroup sets them
    // afresh when the part empties or changes between one collider and a compound.
    if (!(part.handle.layerBits & bit)) {
        part.handle.layerBits |= bit;
        part.readd = true;
    }
    part.aabbDirty = true;
    g.members.push_back(&c);
    c.movedIn = syncNumber_;
    Queue(g);
    structureDirty_ = true;
}

int PhysicsWorld::ChildIndex(ColliderProxy& c, GroupPart& part) {
    btCompoundShape& compound = *part.shape;
    // Bullet fills the gap of a removed child with the last one, so hints go stale: of A, B, C,
    // removing A leaves C, B, and C's hint 2 is out of range. The search below then finds it at 0
    // and stores that.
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
    // c.trigger is the flag stored at Join, not the collider's current one, which may have changed
    // since: it names the part the child really sits in.
    GroupPart& part = g->parts[c.trigger ? 1 : 0];
    if (part.single == &c) {
        // The object keeps the retired shape until the group is finished; hits find no collider.
        part.single = nullptr;
        part.handle.collider = nullptr;
    }
    if (c.shape) {
        int i = ChildIndex(c, part);
        if (i >= 0) part.shape->removeChildShapeByIndex(i);
        RetireShape(*g, c);
    }
    --part.count;
    part.aabbDirty = true;
    std::erase(g->members, &c);
    c.group = nullptr;
    c.childHint = -1;
    Queue(*g);
    structureDirty_ = true;
}

// A shape taken out of a group may still be in the pairs Bullet cached for it: the group keeps it
// until the next step has run (unreachable meanwhile: no user pointer).
void PhysicsWorld::RetireShape(StaticGroup& g, ColliderProxy& c) {
    c.shape->setUserPointer(nullptr);
    if (g.retired.empty()) retiring_.push_back(&g);
    g.retired.push_back(std::move(c.shape));
}

// A group whose root was destroyed or is now below another object: its colliders find their
// new root's group.
void PhysicsWorld::ValidateGroup(StaticGroup& g) {
    if (g.root && !g.root->parent()) return;
    for (ColliderProxy* m : std::vector<ColliderProxy*>(g.members)) {
        Leave(*m);
        m->ownerDirty = true;
        Queue(*m);
    }
}

void PhysicsWorld::SyncGroupPose(StaticGroup& g) {
    Transform* root = g.root.get();
    uint64_t stamp = ChainStamp(root, nullptr);
    if (stamp == g.stamp) return;
    // Stored before the pose is checked, so an invalid pose is logged once per change and not in
    // each sync.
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
        for (ColliderProxy* m : g.members) {
            m->stamp = 0;  // placed again
            Queue(*m);
        }
    }
    if (p == g.position && r == g.rotation) return;
    g.position = p;
    g.rotation = r;
    btTransform pose(ToBt(r), ToBt(p));
    // Travel of the root's origin alone, zero for a pure turn; MoveStaticBox stretches the box
    // along it.
    g.delta = pose.getOrigin() - g.pose.getOrigin();
    g.pose = pose;
    g.movedIn = syncNumber_;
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
        // Leave may have emptied g, but it stays live until FinishGroup runs, so the collider can
        // go straight back.
        Join(c, *g);
        return;
    }
    GroupPart& part = g->parts[c.trigger ? 1 : 0];
    int i = ChildIndex(c, part);
    // The false puts off the compound's bounds: fifty moved children cost one recalculation in
    // FinishGroup, not fifty.
    if (i >= 0) part.shape->updateChildTransform(i, offset, false);
    c.offset = offset;
    c.stamp = stamp;
    part.aabbDirty = true;
    c.movedIn = syncNumber_;
    Queue(*g);
}

void PhysicsWorld::FinishGroup(StaticGroup& g) {
    if (g.members.empty()) {
        // Removal drops the pairs Bullet cached for the object, so the retired shapes can go now
        // without waiting for a step.
        for (GroupPart& part : g.parts) RemoveObject(part.object.get());
        g.retired.clear();
        g.live = false;
        // GroupFor may have put a newer group under the same key; its entry must stay.
        if (Followed* f = followed_.Find(g.key); f && f->group == &g) {
            f->group = nullptr;
            if (f->empty()) Unfollow(g.key);
        }
        compact_ = true;
        return;
    }
    const bool moved = g.movedIn == syncNumber_;
    for (int i = 0; i < 2; ++i) {
        GroupPart& part = g.parts[i];
        const bool trigger = i == 1;
        if (part.count == 0) {
            RemoveObject(part.object.get());
            part.readd = part.aabbDirty = false;
            part.handle.layerBits = 0;
            part.handle.collider = part.single = nullptr;
            continue;
        }
        // Joins, leaves and child moves mark the part dirty and new layers mark it for a re-add:
        // without either it has the members, shape and filter of its last finish and at most
        // follows its root (a level sliding by, every step).
        if (!part.aabbDirty && !part.readd && part.object->getBroadphaseHandle()) {
            if (moved) {
                ColliderProxy* single = part.single;
                // A lone collider's object sits at the collider itself: root at (10, 0, 0) and
                // offset (0, 2, 0), unrotated, give (10, 2, 0). A compound sits at the root.
                btTransform pose = single && !IsIdentity(single->offset) ? g.pose * single->offset : g.pose;
                part.object->setWorldTransform(pose);
                part.object->setInterpolationWorldTransform(pose);
                MoveStaticBox(*part.object, g.delta);
            }
            continue;
        }
        // A part with one collider shows Bullet that collider's own shape. The child stays in the
        // compound as well, so when a second one joins, the object can switch back to the
        // compound, with a re-add for the changed shape.
        ColliderProxy* single = nullptr;
        if (part.count == 1)
            for (ColliderProxy* m : g.members)
                if (m->trigger == trigger) single = m;
        btCollisionShape* shape = single ? single->shape.get() : part.shape.get();
        // Bullet keeps pair algorithms made for the old shape: a new one goes through a re-add.
        if (shape != part.object->getCollisionShape()) part.readd = true;
        if (single) {
            // Without a compound there is no per-child layer filter: the object's bit is exact.
            uint32_t bit = LayerBit(single->layer);
            if (part.handle.layerBits != bit) part.readd = true;
            part.handle.layerBits = bit;
            part.handle.compound = nullptr;
            part.handle.collider = single;
        } else {
            // The bits were narrowed to one layer, or reset, while the part was no compound, so
            // they are gathered again from the members. A part that already was one keeps the bits
            // Join collected.
            if (part.handle.compound != part.shape.get()) {
                part.handle.layerBits = 0;
                for (ColliderProxy* m : g.members)
                    if (m->trigger == trigger) part.handle.layerBits |= LayerBit(m->layer);
            }
            part.handle.compound = part.shape.get();
            part.handle.collider = nullptr;
            if (part.aabbDirty) part.shape->recalculateLocalAabb();
        }
        part.single = single;
        if (moved || part.aabbDirty || part.readd) {
            btTransform pose = single && !IsIdentity(single->offset) ? g.pose * single->offset : g.pose;
            part.object->setWorldTransform(pose);
            part.object->setInterpolationWorldTransform(pose);
        }
        if (!part.object->getBroadphaseHandle() || part.readd) {
            RemoveObject(part.object.get());
            AddObject(*part.object, part.handle, shape);
        } else if (part.aabbDirty || moved) {
            // g.delta belongs to the last move of the root; if that was in an earlier sync, the
            // box must not be stretched by it.
            MoveStaticBox(*part.object, moved ? g.delta : btVector3(0, 0, 0));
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
        // At 0.1 per step the leading side gains 0.8, with the margin 0.85: the next eight moves
        // fit, the ninth needs a new box. At 0.5 the 4 units are cut to 2.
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

}  // namespace engine::physics_detail
