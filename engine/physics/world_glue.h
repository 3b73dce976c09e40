#pragma once
// Internal to engine/physics: what the 3D and the 2D world share around their engines: finding
// the module of the current world, pools of proxies, the query filter, and delivering a step's
// contact events to the objects of both colliders.

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layer.h"
#include "engine/core/world.h"
#include "engine/physics/contact_dispatch.h"

namespace engine::physics_detail {

// The module of the current world, remembered until the world changes or the module goes.
template <typename Module>
class ModuleCache {
public:
    static Module* Current() {
        World* w = World::Current();
        if (!w) return nullptr;
        if (w == world_ && module_) return module_;
        Module* m = w->GetModule<Module>();
        if (m) {
            world_ = w;
            module_ = m;
        }
        return m;
    }
    static void Forget(const Module* m) {
        if (module_ != m) return;
        module_ = nullptr;
        world_ = nullptr;
    }

private:
    static inline Module* module_ = nullptr;
    static inline World* world_ = nullptr;
};

// Proxies of registered components. A proxy taken out of use stays where it is (contact events
// of the step may still name it, checked by its id) until Compact hands it back for reuse.
template <typename Proxy>
class ProxyPool {
public:
    Proxy* New() {
        if (!free_.empty()) {
            Proxy* p = free_.back();
            free_.pop_back();
            *p = Proxy{};
            return p;
        }
        pool_.push_back(std::make_unique<Proxy>());
        return pool_.back().get();
    }
    // Drops the proxies of `list` that are no longer live and makes them reusable.
    void Compact(std::vector<Proxy*>& list) {
        for (Proxy* p : list)
            if (!p->live) free_.push_back(p);
        std::erase_if(list, [](const Proxy* p) { return !p->live; });
    }

private:
    std::vector<std::unique_ptr<Proxy>> pool_;
    std::vector<Proxy*> free_;
};

// Queries read the collider's layer and trigger flag as they are now, not as last synced.
template <typename Proxy>
bool PassesQuery(const Proxy* c, int mask, bool triggers) {
    if (!c || !c->live) return false;
    const auto* col = c->collider;
    return (!col->isTrigger || triggers) && MaskHasLayer(mask, col->gameObject()->layer());
}

// Delivers the events of a step, each to every component of both colliders' objects (and of the
// body's object for a collider on a child). Kind describes one world:
//   using Collider = ...; using Collision = ...;
//   static constexpr trigger hooks, collision hooks and their names, per Phase;
//   static void Fill(Collision&, Proxy& self, Proxy& other, bool flip, points...) fills the
//   record seen from self (flip: self is the event's second collider).
// A handler may disable, deactivate or destroy anything: every delivery checks both colliders
// again, by id, first.
template <typename Kind, typename Proxy>
void DeliverContacts(const ContactTracker<Proxy>& contacts) {
    auto valid = [](const Proxy* p, uint32_t id) { return p && p->live && p->id == id; };
    typename Kind::Collision collision;
    for (const auto& e : contacts.events()) {
        for (int side = 0; side < 2; ++side) {
            Proxy* self = side == 0 ? e.a : e.b;
            Proxy* other = side == 0 ? e.b : e.a;
            const uint32_t selfId = side == 0 ? e.ida : e.idb;
            const uint32_t otherId = side == 0 ? e.idb : e.ida;
            auto live = [&] { return valid(self, selfId) && valid(other, otherId); };
            if (!live()) break;
            auto* otherCollider = other->collider;
            if (!e.trigger) Kind::Fill(collision, contacts, e, *self, *other, side == 1);
            // The collider's own object, then its body's object when that is another one.
            GameObject* receivers[2] = {self->collider->gameObject(), nullptr};
            if (self->owner && self->owner->rb->gameObject() != receivers[0])
                receivers[1] = self->owner->rb->gameObject();
            const int phase = static_cast<int>(e.phase);
            for (GameObject* g : receivers) {
                if (!g || !live()) continue;
                if (e.trigger) {
                    DeliverToObject(g, Kind::kTriggerNames[phase],
                                    [&](Component* c) { (c->*Kind::kTriggerHooks[phase])(otherCollider); });
                } else {
                    DeliverToObject(g, Kind::kCollisionNames[phase],
                                    [&](Component* c) { (c->*Kind::kCollisionHooks[phase])(collision); });
                }
            }
        }
    }
}

}  // namespace engine::physics_detail
