/*
 * Builds the Bullet bodies of the 3D world and keeps them in line with their Rigidbody components.
 * ResolveOwner gives each collider to a body or a static group; CheckAttached and SyncBodyFields
 * then compare components with the values cached in the proxies, and mostly just set a rebuild
 * flag. RebuildBody does the costly work in one go, replacing the body, its compound and its
 * trigger objects. TeleportIfMoved and ApplyPending carry transform changes and queued forces into
 * the existing body. A body that was moved or rebuilt gets the current sync number in movedIn,
 * from which WakeMovedPartners finds sleeping neighbours to wake.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

// The lower limit is above zero because Bullet treats a mass of 0 as a static body.
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 1e7f;
constexpr float kSleepThreshold = 0.1f;
constexpr float kPlaceholderRadius = 0.05f;

// Linear damping per second that gives v / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0) return 0;
    // Bullet scales velocity by pow(1 - damping, dt) each step, and this is that formula solved
    // for damping. With drag 1 and dt 0.02 it gives 1 - 1.02^-50, about 0.63, and Bullet's
    // pow(0.37, 0.02) is then 1 / 1.02 again.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// The body leaves the world before it is freed, since the world keeps a raw pointer to it, and it
// goes before the compound it uses as its shape. The handle is cleared so it can't lead to the
// freed compound. Collider shapes survive, as their proxies own them.
void PhysicsWorld::RemoveBody(BodyProxy& b) {
    if (b.body && b.body->isInWorld()) world_->removeRigidBody(b.body.get());
    for (ColliderProxy* c : b.triggers) RemoveObject(c->object.get());
    b.body.reset();
    b.compound.reset();
    b.handle.compound = nullptr;
    b.handle.collider = nullptr;
}
// --- owners: a body above, or the static group of the root --------------------------------------

void PhysicsWorld::ResolveOwner(ColliderProxy& c) {
    c.ownerDirty = false;
    BodyProxy* found = nullptr;
    // The walk starts at the collider's own object, so a body there wins over one on a parent. A
    // Rigidbody whose proxy is not live is passed over and the search goes on upwards.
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
        // Filled in for solid colliders too, although only trigger objects are added to the world
        // with it: CheckAttached can later turn a solid into a trigger without touching the
        // handle.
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

// Takes a collider's shape and trigger object out of its body, which is rebuilt at the next sync.
// The body may still refer to the shape until then, so the body keeps it (unreachable meanwhile:
// no user pointer).
void PhysicsWorld::RetireShape(BodyProxy& o, ColliderProxy& c) {
    std::erase(o.solids, &c);
    std::erase(o.triggers, &c);
    RemoveObject(c.object.get());
    c.object.reset();
    if (c.shape) {
        c.shape->setUserPointer(nullptr);
        o.retired.push_back(std::move(c.shape));
    }
    o.rebuild = true;
}

// Takes a collider out of its body.
void PhysicsWorld::Detach(ColliderProxy& c) {
    BodyProxy* o = c.owner;
    if (!o) return;
    RetireShape(*o, c);
    c.owner = nullptr;
    structureDirty_ = true;
}

// Returns null for a collider that belongs to a static group. Only this one collider is resolved;
// the claim flags stay set.
BodyProxy* PhysicsWorld::OwnerOf(ColliderProxy& c) {
    // A body registered or a parent changed since the last sync may have taken it.
    bool claims = std::any_of(bodies_.begin(), bodies_.end(), [](const BodyProxy* b) { return b->claim; });
    if (c.ownerDirty || claims || Transform::parentChangeCount() != parentChanges_) ResolveOwner(c);
    return c.owner;
}
// --- bodies -------------------------------------------------------------------------------------

void PhysicsWorld::CheckAttached(ColliderProxy& c) {
    // The collider must have an owner here, as it is used without a check.
    BodyProxy* o = c.owner;
    Collider* col = c.collider;
    if (col->isTrigger != c.trigger) {
        RetireShape(*o, c);
        c.trigger = col->isTrigger;
        (c.trigger ? o->triggers : o->solids).push_back(&c);
        return;
    }
    // A pending rebuild places every collider of the body again, so comparing further would gain
    // nothing.
    if (o->rebuild) return;
    if (ChainStamp(col->transform(), o->rb->transform()) != c.stamp || FieldsDiffer(c) ||
        col->gameObject()->layer() != c.layer)
        o->rebuild = true;
}

float PhysicsWorld::ValidMass(BodyProxy& b) {
    float m = b.rb->mass;
    // Written as !(m > 0) so that NaN is caught as well. NaN, 0 and -5 all become 0.001, while
    // infinity and 2e7 become 1e7. The warning appears once and is armed again when the mass is
    // valid.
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

// With force, every setting is written, as a newly made body needs; otherwise only those that
// differ from the cached copy. The body must already exist and have its shape, because the inertia
// is computed from it.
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
    // The step time is part of the test because the converted damping depends on it, even when the
    // drag values stay the same.
    if (force || drag != b.drag || angularDrag != b.angularDrag || stepTime_ != b.dampingStep) {
        body->setDamping(DampingFor(drag, stepTime_), DampingFor(angularDrag, stepTime_));
        b.drag = drag;
        b.angularDrag = angularDrag;
        b.dampingStep = stepTime_;
    }
    if (force || rb->constraints != b.constraints) {
        using C = RigidbodyConstraints;
        // Bullet multiplies motion on each axis by this factor, so 0 freezes the axis and 1 leaves
        // it free.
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
        // A sleeping body would not react to the new gravity. A forced call skips this because
        // RebuildBody sets the activation state itself.
        if (!force) Wake(b);
    }
}

void PhysicsWorld::SyncBodyFields(BodyProxy& b) {
    // Mass 0 and the kinematic collision flag are set up only in RebuildBody. The other settings
    // are left for it too, since it applies them all.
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
        // A dynamic body's live velocity is carried over to its replacement. A kinematic or
        // first-time body takes the values stored in the component.
        if (!b.kinematic) {
            v = FromBt(b.body->getLinearVelocity());
            w = FromBt(b.body->getAngularVelocity());
        }
        sleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    }
    rb->sleepRequested_ = false;
    RemoveBody(b);
    // Only now can the retired shapes be freed: until RemoveBody ran, the old body or its compound
    // could still point at them.
    b.retired.clear();

    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    // NaN or infinity must not reach Bullet. The replacement pose is also written to the
    // transform, and the stamp below is taken after that write.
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
        b.handle.layerBits |= LayerBit(c->layer);
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 extent = mx - mn;
        // Half the thinnest side of the shape's bounds: a box of 4 x 0.2 x 4 gives about 0.1. The
        // smallest value over all solids is kept, with 0 meaning none seen yet.
        float half = extent[extent.minAxis()] * 0.5f;
        minHalf = minHalf == 0 ? half : std::min(minHalf, half);
    }
    btCollisionShape* shape;
    // Bullet needs a shape even for a body with no solid colliders. The small sphere touches
    // nothing, because layerBits is still 0 and the pair filter then finds no layer that collides.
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
        // Mass 0 made Bullet mark the body as static, so that flag is swapped for the kinematic
        // one.
        b.body->setCollisionFlags((b.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.mass = mass;
    // Has to come before addRigidBody, which gives the world's gravity to any dynamic body that
    // lacks BT_DISABLE_WORLD_GRAVITY.
    ApplyBodySettings(b, true);
    if (minHalf > 0) {
        // Fast bodies (a fall under strong gravity) must not pass through thin platforms.
        b.body->setCcdMotionThreshold(minHalf);
        // The swept sphere is smaller than the thinnest half, 0.08 for a half of 0.1, so it stays
        // within the shape's thickness.
        b.body->setCcdSweptSphereRadius(minHalf * 0.8f);
    }
    world_->addRigidBody(b.body.get());
    if (b.kinematic) {
        // Bullet works out a kinematic body's velocity from its moves only while the body is not
        // asleep.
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
    // Triggers are separate collision objects rather than parts of the body's shape, so they don't
    // follow it by themselves; UpdateTriggerPoses moves them later.
    for (ColliderProxy* c : b.triggers) {
        PlaceInFrame(*c, t, s);
        c->object = std::make_unique<btCollisionObject>();
        btTransform pose = b.body->getWorldTransform() * c->offset;
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
        AddObject(*c->object, c->handle, c->shape.get());
    }
    b.rebuild = false;
    b.movedIn = syncNumber_;
}

void PhysicsWorld::TeleportIfMoved(BodyProxy& b) {
    physics_detail::TeleportIfMoved(
        b, "Rigidbody", [&](Transform& t) { t.SetPositionAndRotation(b.pos, b.rot); },
        [&] { RebuildBody(b); },
        [&](const Vector3& p, const Quaternion& r) {
            // An unchanged pose returns early, so a sleeping body is not woken and its neighbours
            // are not told of a move.
            if (p == b.pos && r == b.rot) return;
            b.pos = p;
            b.rot = r;
            btTransform pose(ToBt(r), ToBt(p));
            b.body->setWorldTransform(pose);
            // Setting the interpolation pose as well keeps the jump from being read as motion:
            // Bullet derives a kinematic body's velocity from the difference between the two
            // poses.
            b.body->setInterpolationWorldTransform(pose);
            if (!b.kinematic) {
                b.body->updateInertiaTensor();
                b.body->activate(true);
            }
            world_->updateSingleAabb(b.body.get());
            b.movedIn = syncNumber_;
        });
}

void PhysicsWorld::ApplyPending(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (rb->movePending_ || rb->rotatePending_) {
        // Starts from the current pose, so a move without a rotation keeps the rotation, and the
        // other way round.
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
        b.movedIn = syncNumber_;
    }
    if (!b.kinematic) {
        const Vector3 zero;
        btScalar invMass = body->getInvMass();
        // Impulses are divided by mass and accelerations multiplied by it: for mass 2, an impulse
        // of 10 adds 5 to the velocity, and an acceleration of 3 adds a force of 6.
        Vector3 dv = rb->pendingVelocityChange_ + rb->pendingImpulse_ * invMass;
        Vector3 force = rb->pendingForce_ + rb->pendingAcceleration_ * b.mass;
        Vector3 dw = rb->pendingAngularVelocityChange_ + rb->pendingAngularAcceleration_ * stepTime_;
        bool any = dv != zero || force != zero || dw != zero || rb->pendingAngularImpulse_ != zero ||
                   rb->pendingTorque_ != zero;
        // Setting a velocity directly bypasses the axis factors, so they are applied here by hand;
        // otherwise a frozen axis would move.
        if (dv != zero)
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv) * body->getLinearFactor());
        if (force != zero) body->applyCentralForce(ToBt(force));
        if (dw != zero)
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(dw) * body->getAngularFactor());
        if (rb->pendingAngularImpulse_ != zero) body->applyTorqueImpulse(ToBt(rb->pendingAngularImpulse_));
        if (rb->pendingTorque_ != zero) body->applyTorque(ToBt(rb->pendingTorque_));
        // Only a real input wakes the body; doing so on every step would keep it from ever falling
        // asleep.
        if (any) body->activate(true);
    }
    // Cleared for kinematic bodies too, so that forces queued meanwhile don't all act at once when
    // the body turns dynamic.
    rb->pendingForce_ = rb->pendingAcceleration_ = rb->pendingImpulse_ = rb->pendingVelocityChange_ =
        Vector3::zero();
    rb->pendingTorque_ = rb->pendingAngularAcceleration_ = rb->pendingAngularImpulse_ =
        rb->pendingAngularVelocityChange_ = Vector3::zero();
    // Read after the queued changes and before the solver alters it, so a collision reports the
    // speed of the approach and not what is left after the impact.
    b.preStepVelocity = FromBt(body->getLinearVelocity());
}

void PhysicsWorld::UpdateTriggerPoses(BodyProxy& b, bool updateAabbs) {
    if (!b.body) return;
    const btTransform& pose = b.body->getWorldTransform();
    for (ColliderProxy* c : b.triggers) {
        // A collider that has just become a trigger has no object until the next rebuild.
        if (!c->object) continue;
        btTransform p = pose * c->offset;
        c->object->setWorldTransform(p);
        c->object->setInterpolationWorldTransform(p);
        if (updateAabbs && c->object->getBroadphaseHandle()) world_->updateSingleAabb(c->object.get());
    }
}

}  // namespace engine::physics_detail
