/*
 * Answers ray casts and shape overlaps on the Bullet world in terms of the engine's colliders.
 * Raycast and Overlap first let SyncForQuery bring in pending changes; then the broadphase names
 * candidate objects, and PassesQuery judges the single collider by mask and trigger flag. For
 * rays, RayQuery goes through an object's children and does its own box and sphere tests; overlaps
 * leave the geometry to Bullet's contactTest and gather its results in OverlapCallback. Tree walks
 * share the world's rayStack_, so one ray has to end before the next starts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

bool ProxyMayPass(const btBroadphaseProxy* proxy, int mask, bool triggers) {
    const Handle* h = HandleOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!h) return false;
    if (h->kind == Handle::Kind::Trigger) return PassesQuery(h->collider, mask, triggers);
    if (h->kind == Handle::Kind::Group && h->trigger && !triggers) return false;
    return true;  // its colliders are tested one by one
}

}  // namespace

// --- queries ------------------------------------------------------------------------------------

namespace {

// Exact ray tests in a shape's own frame: the ray starts at o with unit direction d; a hit lies
// at a distance in [0, maxT]. A ray that starts inside the shape does not hit it.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar maxT, btScalar& t,
            btVector3& n) {
    // Slab test: tmin is the latest entry into a pair of faces, tmax the earliest exit. From (-5,
    // 0, 0) along +x against half extents of 1, the x faces give 4 and 6: a hit at 4 with normal
    // (-1, 0, 0).
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces the ray never crosses them: it misses if it starts outside them,
        // and otherwise the axis sets no limit.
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
    // A negative tmin means the start is inside or the box is behind; a start exactly on the entry
    // face counts, at distance 0.
    if (axis < 0 || tmin < 0 || tmin > maxT) return false;
    t = tmin;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, btScalar& t, btVector3& n) {
    // With d of unit length the hit solves t*t + 2*b*t + c = 0. From (-5, 0, 0) along +x at radius
    // 1: b = -5, c = 24, disc = 1, t = 4.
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
    // If set, hits are collected here unsorted and best stays empty; if null, the nearest is kept
    // in best and bestT.
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    btScalar bestT = BT_LARGE_FLOAT;
    btAlignedObjectArray<const btDbvtNode*>* stack = nullptr;
    // The compound being walked: its world transform and the ray in its frame.
    const btCompoundShape* compound = nullptr;
    const btTransform* compoundPose = nullptr;
    btVector3 localFrom, localDir;

    // pose places the shape in the frame that o and d are given in, and toWorld turns that frame
    // to world axes. Neither scales, so t is the same distance in both frames and can be applied
    // to the world ray.
    void Test(const ColliderProxy* c, const btCollisionShape* shape, const btTransform& pose,
              const btVector3& o, const btVector3& d, const btMatrix3x3& toWorld) {
        if (!PassesQuery(c, mask, triggers)) return;
        btScalar limit = all ? length : std::min(length, bestT);
        btScalar t;
        btVector3 n;
        btVector3 lo = pose.invXform(o), ld = pose.getBasis().transpose() * d;
        // MakeShape builds spheres and boxes and nothing else, so what is no sphere can be cast to
        // a box.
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
        // TestChild reads these members, also when the tree calls it through Process, so they must
        // be set before the walk.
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
        // localDir has unit length, so length serves as the limit along the ray. The two zero
        // vectors leave the node boxes unwidened, as for a ray without thickness.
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
        // Bullet may hand over the probe on either side; the other one is the object found, and
        // its index names the child if that is a compound.
        bool first = w0->getCollisionObject() != probe;
        const btCollisionObjectWrapper* w = first ? w0 : w1;
        const Handle* h = HandleOf(w->getCollisionObject());
        int index = first ? index0 : index1;
        ColliderProxy* c = h ? (h->compound ? CompoundChild(h->compound, index) : h->collider) : nullptr;
        // Bullet reports contact by contact, and a box can give several; the search lists its
        // collider once.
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
    // Zero and negative distances give no hit; infinity passes and is cut to kLongest below.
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
        // Hits were appended in the order the walk met them, and entries the caller left in the
        // vector are sorted and counted with them. Equal distances keep their order.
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
    // Ids rise with registration, so the result does not depend on the order in which Bullet found
    // the contacts.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* c : cb.found) out.push_back(c->collider);
    return out;
}

}  // namespace engine::physics_detail
