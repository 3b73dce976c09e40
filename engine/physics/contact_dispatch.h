#pragma once
// Internal to engine/physics: turning the touching pairs of one step into enter / stay / exit
// events (by comparing with the last step's pairs), and delivering one callback to the
// components of an object. Shared by the 3D and 2D worlds.
//
// A proxy (one per registered collider) has `uint32_t id`, `bool live` and `bool trigger`. Its id
// is new for every registration, so a collider that was disabled while touching gets no exit and,
// once back, a fresh enter.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine::physics_detail {

enum class Phase { Enter, Stay, Exit };

template <typename Proxy>
class ContactTracker {
public:
    struct Point {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation = 0;
    };
    struct Event {
        Phase phase;
        bool trigger;
        Proxy* a;
        uint32_t ida;
        Proxy* b;
        uint32_t idb;
        size_t begin, count;  // contact points (enter and stay of collisions)
    };

    void BeginStep() { raw_.clear(); }

    // One touching point of a pair; the normal points from b towards a.
    void Add(Proxy* a, Proxy* b, const Vector3& point, const Vector3& normal, float separation) {
        Vector3 n = normal;
        if (a->id > b->id) {
            std::swap(a, b);
            n = -n;
        }
        raw_.push_back(Raw{Key(a->id, b->id), a, b, Point{point, n, separation}});
    }

    // Compares this step's pairs with the last step's and fills events(): exits first, then
    // enters and stays, each in pair order.
    void Finish() {
        std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) { return x.key < y.key; });
        current_.clear();
        for (size_t i = 0; i < raw_.size();) {
            size_t j = i;
            while (j < raw_.size() && raw_[j].key == raw_[i].key) ++j;
            const Raw& r = raw_[i];
            current_.push_back(
                Touch{r.key, r.a, r.a->id, r.b, r.b->id, r.a->trigger || r.b->trigger, i, j - i});
            i = j;
        }
        events_.clear();
        size_t j = 0;
        for (const Touch& p : previous_) {
            while (j < current_.size() && current_[j].key < p.key) ++j;
            bool still = j < current_.size() && current_[j].key == p.key && current_[j].trigger == p.trigger;
            // A collider disabled or destroyed while touching gets no exit.
            if (!still && Valid(p.a, p.ida) && Valid(p.b, p.idb))
                events_.push_back(Event{Phase::Exit, p.trigger, p.a, p.ida, p.b, p.idb, 0, 0});
        }
        size_t i = 0;
        for (const Touch& c : current_) {
            while (i < previous_.size() && previous_[i].key < c.key) ++i;
            bool stay =
                i < previous_.size() && previous_[i].key == c.key && previous_[i].trigger == c.trigger;
            events_.push_back(Event{stay ? Phase::Stay : Phase::Enter, c.trigger, c.a, c.ida, c.b, c.idb,
                                    c.begin, c.count});
        }
        previous_.swap(current_);
    }

    const std::vector<Event>& events() const { return events_; }
    const Point& point(size_t i) const { return raw_[i].pt; }

    // Calls fn(a, b) for every pair that touched in the last step.
    template <typename Fn>
    void ForEachTouching(Fn&& fn) const {
        for (const Touch& t : previous_)
            if (Valid(t.a, t.ida) && Valid(t.b, t.idb)) fn(t.a, t.b);
    }

    void Clear() {
        raw_.clear();
        current_.clear();
        previous_.clear();
        events_.clear();
    }

    static bool Valid(const Proxy* p, uint32_t id) { return p && p->live && p->id == id; }

private:
    struct Raw {
        uint64_t key;
        Proxy* a;
        Proxy* b;
        Point pt;
    };
    struct Touch {
        uint64_t key;
        Proxy* a;
        uint32_t ida;
        Proxy* b;
        uint32_t idb;
        bool trigger;
        size_t begin, count;
    };
    static uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

    std::vector<Raw> raw_;
    std::vector<Touch> current_, previous_;
    std::vector<Event> events_;
};

// Calls fn(component) for every component of the object, each through World::SafeCall. Nothing
// is delivered to an object that is inactive, destroyed or waiting for its destroy, and the
// delivery stops as soon as a handler makes it so.
template <typename Fn>
void DeliverToObject(GameObject* target, const char* what, Fn&& fn) {
    if (!target || !target->IsAlive() || target->destroyRequested() || !target->activeInHierarchy()) return;
    // Components added by a handler wait for the next event; removed ones stay in memory until
    // the end of the frame and are skipped by their liveness.
    static thread_local std::deque<std::vector<Component*>> stacks;  // stable across nesting
    static thread_local size_t depth = 0;
    if (stacks.size() <= depth) stacks.resize(depth + 1);
    std::vector<Component*>& list = stacks[depth];
    list.clear();
    for (auto& c : target->components()) list.push_back(c.get());
    ++depth;
    for (Component* c : list) {
        if (!c->IsAlive() || c->destroyRequested()) continue;
        World::SafeCall(c, what, [&] { fn(c); });
        if (!target->IsAlive() || target->destroyRequested() || !target->activeInHierarchy()) break;
    }
    --depth;
}

}  // namespace engine::physics_detail
