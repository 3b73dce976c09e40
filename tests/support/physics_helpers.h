/*
 * Builds collider objects in a TestWorld, steps them at a fixed frame time and logs the contact
 * callbacks they receive. MakeBody() builds on MakeBox(), so the body and its box share one
 * object. A ContactLog added to such an object turns each callback into a "Kind:name" string
 * through Add(), and tests then count those strings or react at once through onEvent.
 */
#pragma once
// Physics test helpers: boxes, bodies and a component that records the contacts it receives.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "tests/support/test_world.h"

namespace engine::testing {

// Runs n frames of exactly one fixed step each.
inline void StepPhysics(TestWorld& tw, int steps) {
    for (int i = 0; i < steps; ++i) tw.Step(0.02);
}

// A box collider on a new object (static unless a body is added).
inline BoxCollider* MakeBox(TestWorld& tw, const std::string& name, const Vector3& position,
                            const Vector3& size, int layer = 0, bool trigger = false,
                            GameObject* parent = nullptr) {
    GameObject* g = tw.Make(name, parent);
    g->SetLayer(layer);
    g->transform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// A dynamic body with a box collider.
inline Rigidbody* MakeBody(TestWorld& tw, const std::string& name, const Vector3& position,
                           const Vector3& size = Vector3::one(), float mass = 1, int layer = 0) {
    // The box is created first, as a solid collider without a parent; the body then goes on the
    // box's own object.
    BoxCollider* box = MakeBox(tw, name, position, size, layer);
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

// Records every contact callback as "Kind:other object name" (Kind: TriggerEnter, CollisionExit,
// TriggerEnter2D ...).
class ContactLog : public Component {
public:
    // Events stay in the order they arrived, and repeats are kept, so a Stay callback adds one
    // entry each time it comes.
    std::vector<std::string> events;
    Collision lastCollision;
    Collision2D lastCollision2D;
    // Called after recording; may deactivate or destroy things.
    std::function<void(const std::string& kind, GameObject* other)> onEvent;

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events)
            if (e.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    int Count(const std::string& kind, const std::string& other) const {
        int n = 0;
        for (auto& e : events)
            if (e == kind + ":" + other) ++n;
        return n;
    }

    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o->gameObject()); }
    void OnTriggerStay(Collider* o) override { Add("TriggerStay", o->gameObject()); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o->gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        // The contact is stored before Add() runs, so an onEvent handler already sees the new one.
        // Exit callbacks leave the last stored contact as it was.
        lastCollision = c;
        Add("CollisionEnter", c.gameObject());
    }
    void OnCollisionStay(const Collision& c) override {
        lastCollision = c;
        Add("CollisionStay", c.gameObject());
    }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* o) override { Add("TriggerEnter2D", o->gameObject()); }
    void OnTriggerStay2D(Collider2D* o) override { Add("TriggerStay2D", o->gameObject()); }
    void OnTriggerExit2D(Collider2D* o) override { Add("TriggerExit2D", o->gameObject()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastCollision2D = c;
        Add("CollisionEnter2D", c.gameObject());
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        lastCollision2D = c;
        Add("CollisionStay2D", c.gameObject());
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit2D", c.gameObject()); }

private:
    // The event is recorded before the handler runs, because the handler may destroy objects,
    // including the other one whose name is read here. A null other object is logged as "?", and
    // the handler then receives the null too.
    void Add(const std::string& kind, GameObject* other) {
        events.push_back(kind + ":" + (other ? other->name() : std::string("?")));
        if (onEvent) onEvent(kind, other);
    }
};

}  // namespace engine::testing
