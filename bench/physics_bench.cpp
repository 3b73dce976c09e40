// A runner-sized physics world: 300 static platform boxes (in 10 clusters), 30 herd bodies that
// jump in turn, 100 pickup triggers, and 30 ground rays per fixed step, with contact reporting
// on. One iteration is one frame of exactly one fixed step (0.02 s). Variant "moving": the level
// slides under the herd every step, as it does in the game (the clusters are moved by their
// transforms and wrap around).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

class ContactCounter : public Component {
public:
    int triggers = 0, collisions = 0;
    void OnTriggerEnter(Collider*) override { ++triggers; }
    void OnTriggerExit(Collider*) override { ++triggers; }
    void OnCollisionEnter(const Collision& c) override { collisions += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { collisions += c.contactCount() > 0; }
};

class Herd : public Component {
public:
    std::vector<Rigidbody*> members;
    std::vector<Transform*> clusters;
    bool moving = false;
    int step = 0;
    int grounded = 0;
    int groundMask = 0;

    void FixedUpdate() override {
        ++step;
        grounded = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            Rigidbody* rb = members[i];
            RaycastHit hit;
            bool onGround = Physics::Raycast(rb->position(), Vector3::down(), hit, 50, groundMask) &&
                            hit.distance < 0.56f;
            grounded += onGround;
            // Each member jumps every 40 steps, in turn.
            if (onGround && (step + static_cast<int>(i) * 4) % 40 == 0) {
                rb->SetVelocity(Vector3::zero());
                rb->AddForce(0, 600, 0);  // about 11 m/s: some 22 steps in the air
            }
        }
        if (!moving) return;
        for (Transform* c : clusters) {
            Vector3 p = c->position();
            p.x -= 10 * 0.02f;
            if (p.x < -60) p.x += 420;  // 10 clusters of 42 units
            c->SetPosition(p);
        }
    }
};

struct RunnerWorld {
    World world;
    Herd* herd = nullptr;

    explicit RunnerWorld(bool moving) {
        world.MakeCurrent();
        const int ground = LayerMask::NameToLayer("Ground");
        const int character = LayerMask::NameToLayer("Character");
        GameObject* root = world.CreateObject("Herd");
        herd = root->AddComponent<Herd>();
        herd->moving = moving;
        herd->groundMask = 1 << ground;
        for (int k = 0; k < 10; ++k) {
            GameObject* cluster = world.CreateObject("Cluster");
            cluster->transform()->SetPosition({-60.0f + k * 42.0f, 0, 0});
            herd->clusters.push_back(cluster->transform());
            for (int i = 0; i < 30; ++i) {
                GameObject* box = world.CreateObject("Platform");
                box->transform()->SetParent(cluster->transform(), false);
                box->transform()->SetLocalPosition({i * 1.4f, -0.5f, 0});
                box->SetLayer(ground);
                box->AddComponent<BoxCollider>()->size = {1.4f, 1, 15.5f};
            }
            for (int i = 0; i < 10; ++i) {
                GameObject* pickup = world.CreateObject("Coin");
                pickup->transform()->SetParent(cluster->transform(), false);
                pickup->transform()->SetLocalPosition({i * 4.2f, 1.5f, (i % 3) * 1.0f - 1.0f});
                auto* box = pickup->AddComponent<BoxCollider>();
                box->size = {0.6f, 0.6f, 0.6f};
                box->isTrigger = true;
                pickup->AddComponent<ContactCounter>();
            }
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* m = world.CreateObject("Member");
            m->transform()->SetPosition({(i % 10) * 1.2f - 6, 0.5f, (i / 10) * 1.2f - 1.2f});
            m->SetLayer(character);
            m->AddComponent<BoxCollider>();
            auto* rb = m->AddComponent<Rigidbody>();
            rb->constraints = RigidbodyConstraints::FreezeRotation;
            m->AddComponent<ContactCounter>();
            herd->members.push_back(rb);
        }
        for (int i = 0; i < 100; ++i) world.Frame(0.02);  // settle
    }
};

void RunnerBench(benchmark::State& state, bool moving) {
    RunnerWorld w(moving);
    int64_t steps = 0;
    for (auto _ : state) {
        w.world.Frame(0.02);
        ++steps;
    }
    state.counters["fixed_steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["grounded"] = w.herd->grounded;
    int triggers = 0;
    for (auto* c : w.world.FindObjectsOfType<ContactCounter>()) triggers += c->triggers;
    state.counters["trigger_events"] = triggers;
}

void BM_RunnerWorldStatic(benchmark::State& state) {
    RunnerBench(state, false);
}
void BM_RunnerWorldMoving(benchmark::State& state) {
    RunnerBench(state, true);
}
BENCHMARK(BM_RunnerWorldStatic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerWorldMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
