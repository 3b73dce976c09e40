#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/sync_util.h"

namespace engine::physics_detail {
namespace {

// A manifold point counts as touching up to this separation: resting contacts settle within a
// few micrometres of zero on either side, and a resting stack must not flicker between enter
// and exit.
constexpr float kTouchDistance = 0.001f;

uint32_t LayerBitsOf(const Handle* h) {
    if (h->kind == Handle::Kind::Trigger) return LayerBit(h->collider->layer);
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

}  // namespace

// Per child of a compound (the colliders of a body or a group may be on different layers).
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
    if (!c0 || !c1) return true;
    return ProjectSettings::Current().LayersCollide(c0->layer, c1->layer);
}

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return PairAllowed(HandleOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                       HandleOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
}

void PhysicsWorld::WakeMovedPartners() {
    auto moved = [this](const ColliderProxy* c) {
        if (c->owner) return c->owner->movedIn == syncNumber_;
        return c->movedIn == syncNumber_ || (c->group && c->group->movedIn == syncNumber_);
    };
    contacts_.ForEachTouching([&](ColliderProxy* a, ColliderProxy* b) {
        if (moved(a) && b->owner && b->owner->body && !b->owner->body->isActive()) Wake(*b->owner);
        if (moved(b) && a->owner && a->owner->body && !a->owner->body->isActive()) Wake(*a->owner);
    });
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

namespace {

// The 3D hooks and collision record for DeliverContacts, per Phase (Enter, Stay, Exit).
struct Contacts3D {
    using Collision = engine::Collision;
    static constexpr void (Component::*kTriggerHooks[])(Collider*) = {
        &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
    static constexpr void (Component::*kCollisionHooks[])(const Collision&) = {
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    static constexpr const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr const char* kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay",
                                                      "OnCollisionExit"};

    static void Fill(Collision& collision, const ContactTracker<ColliderProxy>& contacts, const auto& e,
                     ColliderProxy& self, ColliderProxy& other, bool flip) {
        collision.collider = other.collider;
        collision.rigidbody = other.owner ? other.owner->rb : nullptr;
        collision.contacts.clear();
        collision.relativeVelocity = Vector3::zero();
        if (e.phase == Phase::Exit) return;
        Vector3 vSelf = self.owner ? self.owner->preStepVelocity : Vector3::zero();
        Vector3 vOther = other.owner ? other.owner->preStepVelocity : Vector3::zero();
        collision.relativeVelocity = vOther - vSelf;
        for (size_t k = e.begin; k < e.begin + e.count; ++k) {
            const auto& pt = contacts.point(k);
            collision.contacts.push_back(ContactPoint{pt.point, flip ? -pt.normal : pt.normal, pt.separation,
                                                      self.collider, other.collider});
        }
    }
};

}  // namespace

void PhysicsWorld::Dispatch() {
    DeliverContacts<Contacts3D>(contacts_);
}

}  // namespace engine::physics_detail
