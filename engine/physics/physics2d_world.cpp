/*
 * Runs the Box2D world behind the 2D components. Registering a component creates just a proxy;
 * Sync later turns proxies into bodies and fixtures and carries changes of transforms and fields
 * into Box2D. A fixed step goes through Sync, Step, WriteBack, CollectContacts and Dispatch in
 * that order, while queries go through SyncForQuery first. A collider under a registered
 * Rigidbody2D puts its fixture on that body, and one without gets a static body of its own.
 * Stamps, cached field values and dirty flags tell Sync what to redo.
 */
#include "engine/physics/physics2d_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

// Half a side, so the thinnest box allowed is 0.001 wide.
constexpr float kMinHalf = 0.0005f;
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 1e7f;
constexpr float kFriction = 0.4f;

// Initialising this variable is what registers the factory, so no other code has to call a setup
// function.
const bool kModuleRegistered = [] {
    RegisterModuleFactory("physics2d", [](World& w) { return std::make_unique<Physics2DWorld>(w); });
    return true;
}();

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// NaN never equals itself. Without the second test a NaN mass would look changed at every sync and
// be applied and logged again each time.
bool SameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool Finite2(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The rotation about z, in radians in (-pi, pi].
float AngleOf(const Quaternion& q) {
    float deg = q.EulerAngles().z;
    if (deg > 180.0f) deg -= 360.0f;
    return deg * Mathf::Deg2Rad;
}

// CreateFixture stores the proxy's address as user data, so a proxy must stay at its address for
// as long as its fixture exists.
Collider2DProxy* ProxyOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2DProxy*>(f->GetUserData().pointer) : nullptr;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// Replaces Box2D's own category and mask filter. The layers are the copies cached in the proxies,
// so a new layer counts once the fixture has been made again.
bool Physics2DWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2DProxy* pa = ProxyOf(a);
    Collider2DProxy* pb = ProxyOf(b);
    if (!pa || !pb || !pa->live || !pb->live) return false;
    return ProjectSettings::Current().LayersCollide(pa->layer, pb->layer);
}

Physics2DWorld::Physics2DWorld(World& world) : engineWorld_(world) {
    (void)kModuleRegistered;
    gravity_ = ProjectSettings::Current().gravity2D;
    world_ = std::make_unique<b2World>(ToB2(gravity_));
    world_->SetContactFilter(&filter_);
    settingsRevision_ = ProjectSettings::Revision();
}

Physics2DWorld::~Physics2DWorld() {
    // Components can outlive the world, so their back pointers are cleared before the proxies go.
    // A later getter then falls back on the component's own state.
    for (Body2DProxy* b : bodies_)
        if (b->live) b->rb->proxy_ = nullptr;
    for (Collider2DProxy* c : colliders_)
        if (c->live) c->collider->proxy_ = nullptr;
    contacts_.Clear();
    world_.reset();  // frees every body and fixture
    ModuleCache<Physics2DWorld>::Forget(this);
}

Physics2DWorld* Physics2DWorld::Current() {
    return ModuleCache<Physics2DWorld>::Current();
}

void Physics2DWorld::OnSceneLoaded(SceneId) {
    SetGravity(ProjectSettings::Current().gravity2D);
}

// Does nothing for a component that OnDisable has already unregistered, because Unregister returns
// when the proxy is null.
void Physics2DWorld::OnComponentDestroying(Component* component) {
    if (auto* c = dynamic_cast<Collider2D*>(component))
        Unregister(c);
    else if (auto* rb = dynamic_cast<Rigidbody2D*>(component))
        Unregister(rb);
}

void Physics2DWorld::SetGravity(const Vector2& g) {
    if (!Finite2(g)) {
        Log::Error(Str("Physics2D.gravity: ", g, " is not a valid gravity; ignored"));
        return;
    }
    gravity_ = g;
    world_->SetGravity(ToB2(g));
    // Box2D does not wake sleeping bodies when gravity changes; without this, resting bodies would
    // ignore the new value.
    for (Body2DProxy* b : bodies_)
        if (b->live && b->body) b->body->SetAwake(true);
}

// --- registration -------------------------------------------------------------------------------

void Physics2DWorld::Register(Collider2D* c) {
    if (c->proxy_) return;
    Collider2DProxy* p = colliderPool_.New();
    p->collider = c;
    // Ids rise in order of registration, and OverlapPoint sorts by them.
    p->id = ++nextId_;
    p->live = true;
    p->trigger = c->isTrigger;
    p->layer = c->gameObject()->layer();
    c->proxy_ = p;
    colliders_.push_back(p);
    // The fixture itself is made by the next Sync; the flag keeps SyncForQuery from skipping that
    // pass.
    structureDirty_ = true;
}

void Physics2DWorld::Unregister(Collider2D* c) {
    Collider2DProxy* p = c->proxy_;
    if (!p) return;
    c->proxy_ = nullptr;
    // Detach needs the owner to find the fixture's body. The DestroyFixture after it serves
    // colliders without an owner, whose private static body must go too.
    Detach(*p);
    DestroyFixture(*p);
    p->live = false;
    p->collider = nullptr;
    // The dead proxy stays in the list until Sync compacts it, so loops that can run before then
    // have to test live.
    compact_ = true;
    structureDirty_ = true;
}

void Physics2DWorld::Register(Rigidbody2D* rb) {
    if (rb->proxy_) return;
    Body2DProxy* b = bodyPool_.New();
    b->rb = rb;
    b->id = ++nextId_;
    b->live = true;
    rb->proxy_ = b;
    bodies_.push_back(b);
    // A new body may now be the nearest one above any number of colliders, so raising the epoch
    // has all of them look for their owner again.
    ++ownerEpoch_;
    structureDirty_ = true;
}

void Physics2DWorld::Unregister(Rigidbody2D* rb) {
    Body2DProxy* b = rb->proxy_;
    if (!b) return;
    rb->proxy_ = nullptr;
    // Once the body is destroyed its motion is lost, so it is saved first for a later re-enable.
    if (b->body) {
        rb->velocity_ = FromB2(b->body->GetLinearVelocity());
        rb->angularVelocity_ = b->body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    // Each collider lets go of its fixture before DestroyBody frees them all. It then finds
    // another body further up or turns static at the next sync.
    for (Collider2DProxy* c : b->colliders) {
        c->fixture = nullptr;  // destroyed with the body
        c->owner = nullptr;
        c->ownerDirty = true;
        c->stamp = 0;
    }
    b->colliders.clear();
    if (b->body) world_->DestroyBody(b->body);
    b->body = nullptr;
    b->live = false;
    b->rb = nullptr;
    compact_ = true;
    ++ownerEpoch_;
    structureDirty_ = true;
}

void Physics2DWorld::DestroyFixture(Collider2DProxy& c) {
    // A static collider owns its whole body, and destroying that frees the fixture with it. An
    // attached one shares the body with others, so only its fixture may go.
    if (c.staticBody) {
        world_->DestroyBody(c.staticBody);
        c.staticBody = nullptr;
        c.fixture = nullptr;
    } else if (c.fixture && c.owner && c.owner->body) {
        c.owner->body->DestroyFixture(c.fixture);
        c.fixture = nullptr;
    }
    c.fixture = nullptr;
}

void Physics2DWorld::Detach(Collider2DProxy& c) {
    Body2DProxy* o = c.owner;
    if (!o) return;
    // Must run while c.owner is still set, since the fixture is removed through the owner's body.
    DestroyFixture(c);
    std::erase(o->colliders, &c);
    // The body's mass centre and inertia come from its fixtures, so losing one calls for a
    // rebuild.
    o->rebuild = true;
    c.owner = nullptr;
    structureDirty_ = true;
}

void Physics2DWorld::ResolveOwner(Collider2DProxy& c) {
    c.ownerDirty = false;
    Body2DProxy* found = nullptr;
    // The nearest registered body wins, beginning with the collider's own object. A Rigidbody2D
    // without a live proxy is passed over, so the search goes on above it.
    for (Transform* t = c.collider->transform(); t && !found; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->proxy_ && rb->proxy_->live) found = rb->proxy_;
    }
    if (found == c.owner) return;
    Detach(c);
    // Detach returns early when there was no owner, so this call removes the private static body
    // of a collider that now gains one.
    DestroyFixture(c);
    c.owner = found;
    // Resets the stamp so the next sync treats the collider's pose as new.
    c.stamp = 0;
    if (found) {
        found->colliders.push_back(&c);
        found->rebuild = true;
    }
}

Body2DProxy* Physics2DWorld::OwnerOf(Collider2DProxy& c) {
    // Resolves this one collider between syncs. The applied epoch is left alone, because the other
    // colliders still need their turn in Sync.
    if (c.ownerDirty || ownerEpoch_ != appliedOwnerEpoch_) ResolveOwner(c);
    return c.owner;
}

// --- sync ---------------------------------------------------------------------------------------

b2Fixture* Physics2DWorld::CreateFixture(b2Body* body, Collider2DProxy& c, const b2Vec2& center, float angle,
                                         const Vector3& scale) {
    // Relies on each registered collider being a BoxCollider2D, as the same casts in SyncStatic,
    // CheckAttached and RebuildBody do. Another shape would need changes in all four.
    auto* box = static_cast<BoxCollider2D*>(c.collider);
    // These copies are what SyncStatic and CheckAttached compare with to notice an edited field.
    c.size = box->size;
    c.offset = box->offset;
    c.trigger = box->isTrigger;
    c.layer = box->gameObject()->layer();
    c.scale = scale;
    float hx = std::fabs(c.size.x * scale.x) * 0.5f, hy = std::fabs(c.size.y * scale.y) * 0.5f;
    bool clamped = false;
    auto clamp = [&](float h) {
        // The negated comparison also catches NaN, and the second test catches infinity. A size of
        // 0 gives h = 0 and so a side of 0.001.
        if (!(h >= kMinHalf) || !std::isfinite(h)) {
            clamped = true;
            return kMinHalf;
        }
        return h;
    };
    hx = clamp(hx);
    hy = clamp(hy);
    if (clamped && !c.warned)
        Log::Warning(Str("BoxCollider2D on '", box->name(), "': size ", c.size,
                         " has no area; each side is at least ", kMinHalf * 2));
    // Cleared again by a valid size, so each new spell of bad sizes logs one warning.
    c.warned = clamped;
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, center, angle);
    b2FixtureDef def;
    def.shape = &shape;
    // Any positive density will do: it gives the fixtures their relative weight, and ApplyMass
    // then scales the total to the component's mass.
    def.density = 1;
    def.friction = kFriction;
    def.restitution = 0;
    def.isSensor = c.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return body->CreateFixture(&def);
}

void Physics2DWorld::SyncForQuery() {
    // Lets a series of queries with nothing changed in between pay for three comparisons instead
    // of a pass over all proxies.
    if (!structureDirty_ && lastChangeCount_ == Transform::changeCount() &&
        settingsRevision_ == ProjectSettings::Revision())
        return;
    Sync(false);
}

void Physics2DWorld::Sync(bool forStep) {
    if (uint32_t rev = ProjectSettings::Revision(); rev != settingsRevision_) {
        settingsRevision_ = rev;
        // Box2D keeps its existing contacts until told to filter again, so pairs already touching
        // would miss a change in the layer settings.
        for (Collider2DProxy* c : colliders_)
            if (c->live && c->fixture) c->fixture->Refilter();
    }
    // Has to come before the loops below, which use c->collider and b->rb without testing live;
    // both are null in a dead proxy.
    if (compact_) {
        compact_ = false;
        colliderPool_.Compact(colliders_);
        bodyPool_.Compact(bodies_);
    }
    for (Collider2DProxy* c : colliders_) c->moved = false;
    for (Body2DProxy* b : bodies_) b->moved = false;
    bool allOwners = ownerEpoch_ != appliedOwnerEpoch_;
    appliedOwnerEpoch_ = ownerEpoch_;
    // Owners are settled first, because the collider loop below picks the attached or the static
    // path by them.
    for (Collider2DProxy* c : colliders_)
        if (allOwners || c->ownerDirty) ResolveOwner(*c);
    for (Body2DProxy* b : bodies_) {
        if (!b->body)
            b->rebuild = true;
        else
            SyncBodyFields(*b);
    }
    // Runs before the body loop, since CheckAttached may mark a body for the rebuild done there.
    for (Collider2DProxy* c : colliders_) {
        if (c->owner)
            CheckAttached(*c);
        else
            SyncStatic(*c);
    }
    for (Body2DProxy* b : bodies_) {
        if (b->rebuild)
            RebuildBody(*b);
        else
            TeleportIfMoved(*b);
        // Comes last for each body, because the rebuild above may only just have created it.
        if (forStep) ApplyPending(*b);
    }
    // Read at the end, as the body loop can itself write to transforms when it puts back a valid
    // pose.
    lastChangeCount_ = Transform::changeCount();
    structureDirty_ = false;
}

// Moving a body with SetTransform does not wake its neighbours, so a box asleep on a platform
// would hang in the air once the platform is gone.
void Physics2DWorld::WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) e->other->SetAwake(true);
}

void Physics2DWorld::SyncStatic(Collider2DProxy& c) {
    auto* box = static_cast<BoxCollider2D*>(c.collider);
    Transform* t = box->transform();
    uint64_t stamp = ChainStamp(t, nullptr);
    bool fields = !c.fixture || box->size != c.size || box->offset != c.offset ||
                  box->isTrigger != c.trigger || box->gameObject()->layer() != c.layer;
    if (stamp == c.stamp && !fields) return;
    bool moved = stamp != c.stamp;
    c.stamp = stamp;
    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str("Collider2D on '", box->name(),
                       "': its transform is not a valid pose; the collider stays where it was"));
        return;
    }
    float angle = AngleOf(r);
    // Box2D bodies have no scale, so it is baked into the shape and a new scale needs a new
    // fixture. A plain move just shifts the static body.
    if (s != c.scale) fields = true;
    if (!c.staticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(p.x, p.y);
        def.angle = angle;
        c.staticBody = world_->CreateBody(&def);
    } else if (moved) {
        c.staticBody->SetTransform(b2Vec2(p.x, p.y), angle);
        WakeTouching(c.staticBody);
    }
    if (fields) {
        if (c.fixture) c.staticBody->DestroyFixture(c.fixture);
        // The angle is 0 because the static body already carries the rotation. An offset of (1, 0)
        // under scale (2, 1) puts the centre at (2, 0) in the body's frame.
        c.fixture = CreateFixture(c.staticBody, c, b2Vec2(box->offset.x * s.x, box->offset.y * s.y), 0, s);
    }
    if (moved) c.moved = true;
}

void Physics2DWorld::CheckAttached(Collider2DProxy& c) {
    Body2DProxy* o = c.owner;
    if (o->rebuild) return;
    auto* box = static_cast<BoxCollider2D*>(c.collider);
    // One changed collider rebuilds the whole body, so that its mass data is worked out from all
    // its fixtures together.
    if (ChainStamp(box->transform(), o->rb->transform()) != c.stamp || box->size != c.size ||
        box->offset != c.offset || box->isTrigger != c.trigger || box->gameObject()->layer() != c.layer)
        o->rebuild = true;
}

void Physics2DWorld::SyncBodyFields(Body2DProxy& b) {
    Rigidbody2D* rb = b.rb;
    b2Body* body = b.body;
    if (rb->bodyType != b.type) {
        b.type = rb->bodyType;
        body->SetType(ToB2(b.type));
        // Box2D recomputes the mass from the fixtures when the type changes, so the component's
        // mass has to be set again.
        ApplyMass(b);
    }
    float drag = rb->drag, angularDrag = rb->angularDrag, gravityScale = rb->gravityScale;
    // Written as !(x >= 0) so that NaN is caught along with negative values.
    bool bad = !(drag >= 0) || !(angularDrag >= 0) || !std::isfinite(drag) || !std::isfinite(angularDrag) ||
               !std::isfinite(gravityScale);
    if (bad) {
        if (!b.warned)
            Log::Warning(Str("Rigidbody2D on '", rb->name(), "': drag ", drag, ", angular drag ", angularDrag,
                             " or gravity scale ", gravityScale, " is out of range; using 0 / 1"));
        b.warned = true;
        if (!(drag >= 0) || !std::isfinite(drag)) drag = 0;
        if (!(angularDrag >= 0) || !std::isfinite(angularDrag)) angularDrag = 0;
        if (!std::isfinite(gravityScale)) gravityScale = 1;
    }
    // The assignment inside the call updates the cached value together with the body, so an
    // unchanged field costs one comparison.
    if (drag != b.drag) body->SetLinearDamping(b.drag = drag);
    if (angularDrag != b.angularDrag) body->SetAngularDamping(b.angularDrag = angularDrag);
    if (gravityScale != b.gravityScale) body->SetGravityScale(b.gravityScale = gravityScale);
    if (rb->freezeRotation != b.freezeRotation) body->SetFixedRotation(b.freezeRotation = rb->freezeRotation);
    if (!SameValue(rb->mass, b.mass)) ApplyMass(b);
}

void Physics2DWorld::ApplyMass(Body2DProxy& b) {
    float m = b.rb->mass;
    if (!(m > 0) || !std::isfinite(m) || m > kMaxMass) {
        // Infinity and anything above the limit become 1e7, while zero, negative values and NaN
        // become 0.001.
        float use = m > kMaxMass ? kMaxMass : kMinMass;
        Log::Warning(Str("Rigidbody2D on '", b.rb->name(), "': mass ", m, " is out of range; using ", use));
        b.mass = b.rb->mass;  // warn once per value
        m = use;
    } else {
        b.mass = m;
    }
    if (b.type != RigidbodyType2D::Dynamic) return;
    // Starts from what the fixtures give at density 1, so repeated calls do not scale an already
    // scaled inertia.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    if (md.mass > 0) {
        // Scaling inertia with the mass keeps the shape's distribution. A 2 by 1 box has mass 2
        // and inertia 0.833 at density 1; with m = 6 the inertia becomes 2.5.
        md.I *= m / md.mass;
    } else {
        // Without fixtures there is nothing to derive a centre or inertia from, so the body turns
        // about its origin with a small inertia in proportion to its mass.
        md.center = b2Vec2(0, 0);
        md.I = m * 0.1f;
    }
    md.mass = m;
    b.body->SetMassData(&md);
}

void Physics2DWorld::RebuildBody(Body2DProxy& b) {
    Rigidbody2D* rb = b.rb;
    Transform* t = rb->transform();
    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str("Rigidbody2D on '", rb->name(),
                       "': its transform is not a valid pose; the body keeps its last one"));
        p = b.body ? b.pos : Vector3::zero();
        r = Quaternion::Euler(0, 0, b.angle * Mathf::Rad2Deg);
        s = b.body ? b.scale : Vector3::one();
        // The replacement pose is written to the transform as well, so that body and transform
        // agree again.
        t->SetPositionAndRotation(p, r);
    }
    float angle = AngleOf(r);
    if (!b.body) {
        b2BodyDef def;
        def.type = ToB2(rb->bodyType);
        def.position = b2Vec2(p.x, p.y);
        def.angle = angle;
        // Velocities and a sleep request made while there was no body take effect here.
        def.linearVelocity = ToB2(rb->velocity_);
        def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
        def.awake = !rb->sleepRequested_;
        b.body = world_->CreateBody(&def);
        b.type = rb->bodyType;
        // Values that cannot match a cleaned-up field: drag is never negative, NaN equals nothing,
        // and the flag is inverted. SyncBodyFields below therefore calls each setter on a new
        // body.
        b.drag = b.angularDrag = -1;
        b.gravityScale = NAN;
        b.freezeRotation = !rb->freezeRotation;
    } else {
        b.body->SetTransform(b2Vec2(p.x, p.y), angle);
    }
    rb->sleepRequested_ = false;
    // All old fixtures go before new ones are made, since each collider in the list gets a fresh
    // one.
    for (Collider2DProxy* c : b.colliders) {
        if (c->fixture) b.body->DestroyFixture(c->fixture);
        c->fixture = nullptr;
    }
    for (Collider2DProxy* c : b.colliders) {
        auto* box = static_cast<BoxCollider2D*>(c->collider);
        Vector3 cp, cs;
        Quaternion cr;
        RelativePose(box->transform(), t, cp, cr, cs);
        Vector3 scale = Vector3::Scale(s, cs);
        // Applies the collider's own scale and rotation to the offset, then the body's scale to
        // the sum. With cp = (1, 0), offset (0.5, 0), cs = 1, no rotation and s = (2, 1), the
        // centre is (3, 0).
        Vector3 center = Vector3::Scale(s, cp + cr * Vector3::Scale(cs, Vector3(box->offset)));
        c->stamp = ChainStamp(box->transform(), t);
        c->fixture = CreateFixture(b.body, *c, b2Vec2(center.x, center.y), AngleOf(cr), scale);
    }
    b.pos = p;
    b.angle = angle;
    b.scale = s;
    // Read back from the body, so WriteBack can compare exactly and write only what the simulation
    // has moved.
    b.written = b.body->GetPosition();
    b.writtenAngle = b.body->GetAngle();
    b.stamp = ChainStamp(t, nullptr);
    SyncBodyFields(b);
    // Has to follow SyncBodyFields, because Box2D's SetFixedRotation resets the mass data when the
    // flag changes.
    ApplyMass(b);
    b.rebuild = false;
    b.moved = true;
}

void Physics2DWorld::TeleportIfMoved(Body2DProxy& b) {
    physics_detail::TeleportIfMoved(
        b, "Rigidbody2D",
        [&](Transform& t) {
            b2Vec2 bp = b.body->GetPosition();
            // Takes x and y from the body and the last known z, which Box2D does not hold.
            t.SetPosition(Vector3(bp.x, bp.y, b.pos.z));
        },
        [&] { RebuildBody(b); },
        [&](const Vector3& p, const Quaternion& r) {
            float angle = AngleOf(r);
            // A transform can be written without ending up elsewhere; returning here keeps such
            // writes from waking the body.
            if (p == b.pos && angle == b.angle) return;
            b.pos = p;
            b.angle = angle;
            b.body->SetTransform(b2Vec2(p.x, p.y), angle);
            // The new baseline stops WriteBack from taking the teleport for simulated motion.
            b.written = b.body->GetPosition();
            b.writtenAngle = b.body->GetAngle();
            b.body->SetAwake(true);
            if (b.type != RigidbodyType2D::Dynamic) WakeTouching(b.body);
            b.moved = true;
        });
}

void Physics2DWorld::ApplyPending(Body2DProxy& b) {
    Rigidbody2D* rb = b.rb;
    b2Body* body = b.body;
    b.moving = false;
    if (b.type != RigidbodyType2D::Static && (rb->movePending_ || rb->rotatePending_)) {
        // Reach the target in one step by velocity, so the move sweeps and pushes.
        b.moving = true;
        // The velocity set below exists only to reach the target. WriteBack puts this one back, so
        // the body does not fly on afterwards.
        b.savedVelocity = body->GetLinearVelocity();
        b.savedAngularVelocity = body->GetAngularVelocity();
        b2Vec2 v = b.savedVelocity;
        float w = b.savedAngularVelocity;
        b.moveTarget = body->GetPosition();
        b.moveAngle = body->GetAngle();
        if (rb->movePending_) {
            b.moveTarget = ToB2(rb->moveTarget_);
            // With a step of 0.02, a body at x = 1 and a target of x = 1.5, this gives a velocity
            // of 25 along x.
            v = (1.0f / stepTime_) * (b.moveTarget - body->GetPosition());
        }
        if (rb->rotatePending_) {
            b.moveAngle = rb->rotateTarget_ * Mathf::Deg2Rad;
            w = (b.moveAngle - body->GetAngle()) / stepTime_;
        }
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
        body->SetAwake(true);
        rb->movePending_ = rb->rotatePending_ = false;
    }
    if (b.type == RigidbodyType2D::Dynamic) {
        if (rb->pendingForce_ != Vector2::zero()) body->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
        if (rb->pendingImpulse_ != Vector2::zero())
            body->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
        if (rb->pendingTorque_ != 0) body->ApplyTorque(rb->pendingTorque_, true);
        if (rb->pendingAngularImpulse_ != 0) body->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
    }
    // Cleared for every body type, so a force added to a kinematic or static body is dropped and
    // does not act after a later switch to dynamic.
    rb->pendingForce_ = rb->pendingImpulse_ = Vector2::zero();
    rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0;
    // Taken after impulses and move velocities but before Step resolves contacts, so collision
    // reports show the speed of approach, not the rebound.
    b.preStepVelocity = FromB2(body->GetLinearVelocity());
}

// --- the step -----------------------------------------------------------------------------------

void Physics2DWorld::FixedStep() {
    stepTime_ = static_cast<float>(engineWorld_.clock().fixedDeltaTime);
    // Also turns away NaN. ApplyPending divides by this value, so it must be positive.
    if (!(stepTime_ > 0)) return;
    if (bodies_.empty() && colliders_.empty() && !structureDirty_) return;
    Sync(true);
    // The last two arguments are the velocity and position iterations: more of them give stiffer
    // contacts at a higher cost.
    world_->Step(stepTime_, 8, 3);
    WriteBack();
    CollectContacts();
    // Comes last, so the hooks see transforms and contacts that already match the finished step.
    Dispatch();
}

void Physics2DWorld::WriteBack() {
    for (Body2DProxy* b : bodies_) {
        if (!b->live || !b->body) continue;
        b2Body* body = b->body;
        if (b->moving) {
            // Also discards whatever the step did to the velocity during the move.
            body->SetLinearVelocity(b->savedVelocity);
            body->SetAngularVelocity(b->savedAngularVelocity);
            b->moving = false;
            // Box2D limits a step's motion; a kinematic body still ends exactly at its target.
            if (b->type == RigidbodyType2D::Kinematic) body->SetTransform(b->moveTarget, b->moveAngle);
        }
        if (b->type == RigidbodyType2D::Static || !body->IsAwake()) continue;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        // Exact comparison is right here, because a body that did not move still returns the very
        // values recorded before.
        if (p.x == b->written.x && p.y == b->written.y && angle == b->writtenAngle) continue;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
            Log::Error(Str("Rigidbody2D on '", b->rb->name(),
                           "': the simulation gave an invalid pose; the body is put back and stopped"));
            // Goes back to the last recorded pose, with the velocities cleared so the next step
            // does not start from bad values. The transform has not been touched yet.
            body->SetTransform(b->written, b->writtenAngle);
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            continue;
        }
        Transform* t = b->rb->transform();
        float z = t->position().z;
        if (angle != b->writtenAngle) {
            // Only the turn about z comes from the simulation; the transform's tilt about x and y
            // is carried over.
            Vector3 e = t->eulerAngles();
            t->SetPositionAndRotation(Vector3(p.x, p.y, z),
                                      Quaternion::Euler(e.x, e.y, angle * Mathf::Rad2Deg));
        } else {
            t->SetPosition(Vector3(p.x, p.y, z));
        }
        b->written = p;
        b->writtenAngle = angle;
        // What a later teleport test compares with: the pose as the transform reports it.
        Vector3 tp, ts;
        Quaternion tr;
        RelativePose(t, nullptr, tp, tr, ts);
        b->pos = tp;
        b->angle = AngleOf(tr);
        b->stamp = ChainStamp(t, nullptr);
    }
    // The writes above came from the simulation, so they must not make the next query run a full
    // sync.
    lastChangeCount_ = Transform::changeCount();
}

void Physics2DWorld::CollectContacts() {
    contacts_.BeginStep();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        // Box2D's list also holds pairs whose bounding boxes overlap while the shapes do not
        // touch.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2DProxy* a = ProxyOf(c->GetFixtureA());
        Collider2DProxy* b = ProxyOf(c->GetFixtureB());
        if (!a || !b || !a->live || !b->live || a == b) continue;
        int points = c->GetManifold()->pointCount;
        // Box2D computes no contact points for sensors. The zero entry records that the two touch,
        // which is what a trigger event needs.
        if (a->trigger || b->trigger || points == 0) {
            contacts_.Add(a, b, Vector3::zero(), Vector3::zero(), 0);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from A to B; the tracker wants it from b towards a.
        Vector3 normal(-wm.normal.x, -wm.normal.y, 0);
        for (int i = 0; i < points; ++i)
            contacts_.Add(a, b, Vector3(wm.points[i].x, wm.points[i].y, 0), normal, wm.separations[i]);
    }
    contacts_.Finish();
}

namespace {

// The 2D hooks and collision record for DeliverContacts, per Phase (Enter, Stay, Exit).
struct Contacts2D {
    using Collision = Collision2D;
    // Indexed by phase, so all four tables must keep the same order of Enter, Stay and Exit.
    static constexpr void (Component::*kTriggerHooks[])(Collider2D*) = {
        &Component::OnTriggerEnter2D, &Component::OnTriggerStay2D, &Component::OnTriggerExit2D};
    static constexpr void (Component::*kCollisionHooks[])(const Collision2D&) = {
        &Component::OnCollisionEnter2D, &Component::OnCollisionStay2D, &Component::OnCollisionExit2D};
    static constexpr const char* kTriggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static constexpr const char* kCollisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D",
                                                      "OnCollisionExit2D"};

    static void Fill(Collision2D& collision, const ContactTracker<Collider2DProxy>& contacts, const auto& e,
                     Collider2DProxy& self, Collider2DProxy& other, bool flip) {
        collision.collider = other.collider;
        collision.thisCollider = self.collider;
        collision.rigidbody = other.owner ? other.owner->rb : nullptr;
        // Every field is set or reset, so a record used for an earlier pair leaves nothing behind.
        collision.contacts.clear();
        collision.relativeVelocity = Vector2::zero();
        // An ended contact has no points, so an exit event keeps an empty list and a zero
        // velocity.
        if (e.phase == Phase::Exit) return;
        Vector2 vSelf = self.owner ? self.owner->preStepVelocity : Vector2::zero();
        Vector2 vOther = other.owner ? other.owner->preStepVelocity : Vector2::zero();
        // A ball falling at (0, -5) onto a collider without a body sees (0, 5), and the other side
        // sees (0, -5).
        collision.relativeVelocity = vOther - vSelf;
        for (size_t k = e.begin; k < e.begin + e.count; ++k) {
            const auto& pt = contacts.point(k);
            // The stored normal points from the pair's second collider to its first, so it is
            // negated for the side that needs the opposite direction.
            Vector2 n = flip ? Vector2(-pt.normal) : Vector2(pt.normal);
            collision.contacts.push_back(
                ContactPoint2D{Vector2(pt.point), n, pt.separation, self.collider, other.collider});
        }
    }
};

}  // namespace

void Physics2DWorld::Dispatch() {
    DeliverContacts<Contacts2D>(contacts_);
}

// --- queries ------------------------------------------------------------------------------------

namespace {

struct RayCallback : b2RayCastCallback {
    int mask;
    bool triggers;
    bool all;
    b2Vec2 from;
    float length;
    std::vector<RaycastHit2D> hits;
    // Fractions run from 0 to 1, so the first accepted hit always beats this.
    float best = 2;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2DProxy* c = ProxyOf(fixture);
        // Tells Box2D to act as if this fixture were not there and leaves the ray at its current
        // length.
        if (!PassesQuery(c, mask, triggers)) return -1;
        RaycastHit2D hit;
        hit.collider = c->collider;
        hit.rigidbody = c->owner ? c->owner->rb : nullptr;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hit.distance = fraction * length;
        if (all) {
            hits.push_back(hit);
            // Keeps the ray at full length so that fixtures further away are reported as well.
            return 1;
        }
        if (fraction < best) {
            best = fraction;
            hits.assign(1, hit);
        }
        // Cuts the ray off at this hit. Box2D reports fixtures in no particular order, so from
        // here on only nearer ones matter.
        return fraction;
    }
};

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    int mask;
    bool triggers;
    std::vector<Collider2DProxy*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2DProxy* c = ProxyOf(fixture);
        // The tree search matches bounding boxes, so TestPoint decides whether the shape itself
        // holds the point.
        if (PassesQuery(c, mask, triggers) && fixture->TestPoint(point) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return true;
    }
};

}  // namespace

std::vector<Collider2D*> Physics2DWorld::OverlapPoint(const Vector2& point, int mask) {
    std::vector<Collider2D*> out;
    if (!Finite2(point)) {
        Log::Error(Str("Physics2D.OverlapPoint: ", point, " is not a number"));
        return out;
    }
    SyncForQuery();
    PointQuery q;
    q.point = ToB2(point);
    q.mask = mask;
    q.triggers = queriesHitTriggers;
    b2AABB box;
    // The tiny box only selects candidates for TestPoint, so its margin does not widen the
    // colliders.
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    // The tree's order depends on how it was built up; sorting by id gives the same order for the
    // same set of colliders.
    std::sort(q.found.begin(), q.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (Collider2DProxy* c : q.found) out.push_back(c->collider);
    return out;
}

std::vector<RaycastHit2D> Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction,
                                                  float distance, int mask, bool all) {
    constexpr float kLongest = 1e4f;
    if (!Finite2(origin) || !Finite2(direction) || std::isnan(distance)) {
        Log::Error(Str("Physics2D.Raycast: origin ", origin, ", direction ", direction, " or distance ",
                       distance, " is not a number"));
        return {};
    }
    Vector2 dir = direction.Normalized();
    // A distance of 0 is allowed and finds only colliders around the origin.
    if (dir == Vector2::zero() || distance < 0) return {};
    SyncForQuery();
    // The default distance is infinity, which cannot give an end point, as 0 * infinity is NaN.
    // Rays therefore end after 10000 units at most.
    float length = std::min(distance, kLongest);
    // A ray that starts inside a collider hits it at once.
    std::vector<RaycastHit2D> inside;
    // Box2D's ray cast passes over a polygon that contains the start point, so these are found
    // separately. Distance and fraction stay 0 and the normal faces back along the ray.
    for (Collider2D* c : OverlapPoint(origin, mask)) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->proxy_ && c->proxy_->owner ? c->proxy_->owner->rb : nullptr;
        hit.point = origin;
        hit.normal = -dir;
        inside.push_back(hit);
    }
    // Nothing can be nearer than distance 0. Of several colliders around the origin, the one
    // registered first wins.
    if (!all && !inside.empty()) return {inside.front()};
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = queriesHitTriggers;
    cb.all = all;
    cb.from = ToB2(origin);
    cb.length = length;
    // Box2D needs a ray of some length, so a zero distance skips the cast.
    if (length > 0) world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    if (!all) return cb.hits;
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    // Hits at distance 0 are already in front, so appending the sorted ones keeps the list nearest
    // first. The test keeps a collider from being listed twice.
    for (auto& h : cb.hits)
        if (std::none_of(inside.begin(), inside.end(), [&](auto& i) { return i.collider == h.collider; }))
            inside.push_back(h);
    return inside;
}

}  // namespace engine::physics_detail
