// A runner-sized physics world: 300 static platform boxes (in 10 clusters), 30 herd bodies that
// jump in turn, 100 pickup triggers, and 30 ground rays per fixed step, with contact reporting
// on. One iteration is one frame of exactly one fixed step (0.02 s). Variant "moving": the level
// slides under the herd every step, as it does in the game (the clusters are moved by their
// transforms and wrap around).
//
// The runner pair: the same herd over 300 platforms that are each moved by their own transform
// every step (as the level's moving objects do), with a pickup trigger on every third one,
// once through the engine and once written directly on Bullet with the engine's settings. The
// engine's step should cost at most 1.2 times the direct loop's: compare the two medians of
//   bench_physics --benchmark_filter=Runner --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Sits on pickups and members alike. Enters and exits of triggers go into one total; for
// collisions an enter adds its number of contact points, a stay at most one.
class ContactCounter : public Component {
public:
    int triggers = 0, collisions = 0;
    void OnTriggerEnter(Collider*) override { ++triggers; }
    void OnTriggerExit(Collider*) override { ++triggers; }
    void OnCollisionEnter(const Collision& c) override { collisions += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { collisions += c.contactCount() > 0; }
};

// Drives the whole herd from one component: ground rays and jumps first, then the slide of the
// clusters. RunnerWorld fills in the pointers and the mask before the first frame.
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
            // The platforms' tops lie at y = 0 and a standing member's centre at 0.5, so 0.56
            // leaves 0.06 of slack. The 50-unit ray also finds the ground under a member in the
            // air; the distance test is what rules that one out.
            bool onGround = Physics::Raycast(rb->position(), Vector3::down(), hit, 50, groundMask) &&
                            hit.distance < 0.56f;
            grounded += onGround;
            // Each member jumps every 40 steps, in turn.
            if (onGround && (step + static_cast<int>(i) * 4) % 40 == 0) {
                // Clearing the velocity first makes each jump start from the same speed, whatever
                // was left over from landing.
                rb->SetVelocity(Vector3::zero());
                rb->AddForce(0, 600, 0);  // about 11 m/s: some 22 steps in the air
            }
        }
        if (!moving) return;
        for (Transform* c : clusters) {
            // A cluster moves 0.2 units a step. One that gets to -60.2 is put at 359.8, exactly
            // where the last cluster ends, so the floor stays without a gap.
            Vector3 p = c->position();
            p.x -= 10 * 0.02f;
            if (p.x < -60) p.x += 420;  // 10 clusters of 42 units
            c->SetPosition(p);
        }
    }
};

// Builds the scene for the static and the moving variant, which differ only in Herd::moving, and
// lets it settle before anything is timed.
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
                // Boxes 1.4 wide at a spacing of 1.4 meet edge to edge, and 30 of them fill the
                // cluster's 42 units. A centre at -0.5 with height 1 puts the top at y = 0.
                box->transform()->SetLocalPosition({i * 1.4f, -0.5f, 0});
                box->SetLayer(ground);
                box->AddComponent<BoxCollider>()->size = {1.4f, 1, 15.5f};
            }
            for (int i = 0; i < 10; ++i) {
                GameObject* pickup = world.CreateObject("Coin");
                pickup->transform()->SetParent(cluster->transform(), false);
                // Ten pickups 4.2 apart also span 42 units, taking the rows z = -1, 0 and 1 in
                // turn.
                pickup->transform()->SetLocalPosition({i * 4.2f, 1.5f, (i % 3) * 1.0f - 1.0f});
                auto* box = pickup->AddComponent<BoxCollider>();
                box->size = {0.6f, 0.6f, 0.6f};
                box->isTrigger = true;
                pickup->AddComponent<ContactCounter>();
            }
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* m = world.CreateObject("Member");
            // Ten columns by three rows, 1.2 apart: member 13 starts at x = -2.4, z = 0.
            m->transform()->SetPosition({(i % 10) * 1.2f - 6, 0.5f, (i / 10) * 1.2f - 1.2f});
            m->SetLayer(character);
            m->AddComponent<BoxCollider>();
            auto* rb = m->AddComponent<Rigidbody>();
            // With rotation frozen the boxes stay upright, so the height of a resting centre, on
            // which the ground test relies, doesn't change.
            rb->constraints = RigidbodyConstraints::FreezeRotation;
            m->AddComponent<ContactCounter>();
            herd->members.push_back(rb);
        }
        for (int i = 0; i < 100; ++i) world.Frame(0.02);  // settle
    }
};

// One iteration is one 0.02 s frame. "grounded" is the count of the last step only, while
// "trigger_events" also holds what happened during the settling frames and grows with the number
// of iterations.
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

// --- the runner pair ----------------------------------------------------------------------------

constexpr int kPlatforms = 300, kMembers = 30, kPickupEvery = 3;
// The level is 300 * 1.4 = 420 units long, from -60 to 360.
constexpr float kPlatformWidth = 1.4f, kLevelStart = -60, kLevelLength = kPlatforms * kPlatformWidth;
constexpr float kSlide = 10 * 0.02f;  // per step
// Full sizes, as the engine's colliders take them; BulletRunner's shapes are given half of each.
const Vector3 kPlatformSize{1.4f, 1, 15.5f}, kPickupSize{0.6f, 0.6f, 0.6f};

// Both runners move their platforms through this, so the two levels stay in step. The wrap adds
// the whole length and so keeps the spacing: -59.9 becomes -60.1 and then 359.9.
float Slid(float x) {
    x -= kSlide;
    return x < kLevelStart ? x + kLevelLength : x;
}
Vector3 MemberStart(int i) {
    return {(i % 10) * 1.2f - 6, 0.5f, (i / 10) * 1.2f - 1.2f};
}
// Member 0 jumps at step 40, member 1 at step 36. Members 10 apart share a turn because 10 * 4 =
// 40, so three of the 30 come up together every fourth step.
bool JumpsNow(int step, int member) {
    return (step + member * 4) % 40 == 0;
}

// The herd logic of Herd, but with 300 separately moved transforms in place of 10 clusters, which
// makes moving colliders a much larger share of the step.
class PlatformLevel : public Component {
public:
    std::vector<Rigidbody*> members;
    std::vector<Transform*> platforms;
    int step = 0, grounded = 0, groundMask = 0;

    void FixedUpdate() override {
        ++step;
        grounded = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            Rigidbody* rb = members[i];
            RaycastHit hit;
            bool onGround = Physics::Raycast(rb->position(), Vector3::down(), hit, 50, groundMask) &&
                            hit.distance < 0.56f;
            grounded += onGround;
            if (onGround && JumpsNow(step, static_cast<int>(i))) {
                rb->SetVelocity(Vector3::zero());
                rb->AddForce(0, 600, 0);
            }
        }
    }
    // The level's objects move in Update, as the game's movers do: the next step's first ray
    // finds them moved.
    void Update() override {
        // The pickups are children of their platforms and follow without being moved here.
        for (Transform* t : platforms) {
            Vector3 p = t->localPosition();
            p.x = Slid(p.x);
            t->SetLocalPosition(p);
        }
    }
};

// The engine's half of the pair. Sizes, start positions, slide and jump turns come from the shared
// constants and helpers; a change made only here would make the comparison with BulletRunner
// meaningless.
struct EngineRunner {
    World world;
    PlatformLevel* level = nullptr;

    EngineRunner() {
        world.MakeCurrent();
        const int ground = LayerMask::NameToLayer("Ground");
        const int character = LayerMask::NameToLayer("Character");
        level = world.CreateObject("Level")->AddComponent<PlatformLevel>();
        level->groundMask = 1 << ground;
        for (int i = 0; i < kPlatforms; ++i) {
            GameObject* p = world.CreateObject("Platform");
            p->transform()->SetPosition({kLevelStart + i * kPlatformWidth, -0.5f, 0});
            p->SetLayer(ground);
            p->AddComponent<BoxCollider>()->size = kPlatformSize;
            level->platforms.push_back(p->transform());
            // Only platforms 0, 3, 6 and so on get a pickup, 100 in all.
            if (i % kPickupEvery) continue;
            GameObject* pickup = world.CreateObject("Coin");
            pickup->transform()->SetParent(p->transform(), false);
            // Two units above a platform centred at -0.5 is y = 1.5, the height BulletRunner uses
            // directly.
            pickup->transform()->SetLocalPosition({0, 2, (i % 3) * 1.0f - 1.0f});
            auto* box = pickup->AddComponent<BoxCollider>();
            box->size = kPickupSize;
            box->isTrigger = true;
            pickup->AddComponent<ContactCounter>();
        }
        for (int i = 0; i < kMembers; ++i) {
            GameObject* m = world.CreateObject("Member");
            m->transform()->SetPosition(MemberStart(i));
            m->SetLayer(character);
            m->AddComponent<BoxCollider>();
            auto* rb = m->AddComponent<Rigidbody>();
            rb->constraints = RigidbodyConstraints::FreezeRotation;
            m->AddComponent<ContactCounter>();
            level->members.push_back(rb);
        }
        for (int i = 0; i < 100; ++i) world.Frame(0.02);  // settle
    }
};

// The loop a game would write on Bullet alone: the engine's world settings (deferred broadphase
// pairs, no forced box updates, friction 0.6, no bounce, sleep thresholds 0.1, swept spheres for
// the members, the angular damping of an angular drag of 0.05), collision groups for the layer
// matrix, moved static objects given new boxes, closest-hit rays, and touching pairs compared with
// the last step's to find the enters and exits.
struct BulletRunner {
    // Bullet pairs two objects only if each one's mask holds the other's group. Platforms and
    // pickups accept only kCharacter, and members accept only kGround and kDefault, so members
    // pass through one another and static objects are never paired.
    static constexpr int kGround = 1 << 8, kDefault = 1 << 0, kCharacter = 1 << 10;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to the four objects above. It is declared after them and so
    // destroyed before them.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Half extents: this is the 1.4 by 1 by 15.5 platform.
    btBoxShape platformShape{btVector3(0.7f, 0.5f, 7.75f)};
    btBoxShape pickupShape{btVector3(0.3f, 0.3f, 0.3f)};
    btBoxShape memberShape{btVector3(0.5f, 0.5f, 0.5f)};
    // The world points at the objects themselves, so they are held by unique_ptr: a growing vector
    // moves the pointers, not the objects.
    std::vector<std::unique_ptr<btCollisionObject>> platforms, pickups;
    std::vector<int> pickupOf;  // the platform each pickup sits on
    std::vector<std::unique_ptr<btRigidBody>> members;
    // Sorted keys, one for each touching pair, of this step and of the one before.
    std::vector<uint64_t> touching, previous;
    int step = 0, grounded = 0, events = 0;

    btCollisionObject* AddStatic(btCollisionShape* shape, const btVector3& at, int group, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setFriction(0.6f);
        o->setRestitution(0);
        // A trigger still gets contact points, which Step reads, but pushes nothing away.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Platforms and pickups share one numbering from 0 in the order they are added: platform
        // 0, pickup 0, platform 1 get 0, 1, 2. Members use negative numbers, so no index is used
        // twice.
        o->setUserIndex(static_cast<int>(platforms.size() + pickups.size()));
        world->addCollisionObject(o.get(), group, kCharacter);
        auto* raw = o.get();
        (trigger ? pickups : platforms).push_back(std::move(o));
        return raw;
    }

    BulletRunner() {
        broadphase.m_deferedcollide = true;
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        // Boxes of objects that aren't active are no longer refreshed by the step itself, which is
        // why Step calls updateSingleAabb after every move of a static object.
        world->setForceUpdateAllAabbs(false);
        world->setGravity(btVector3(0, -50, 0));
        // The margin can only shrink here. The caps are 0.125 for a member and 0.075 for a pickup,
        // both above Bullet's default of 0.04.
        memberShape.setMargin(std::min(memberShape.getMargin(), btScalar(0.5f * 0.25f)));
        pickupShape.setMargin(std::min(pickupShape.getMargin(), btScalar(0.3f * 0.25f)));
        for (int i = 0; i < kPlatforms; ++i) {
            float x = kLevelStart + i * kPlatformWidth;
            AddStatic(&platformShape, btVector3(x, -0.5f, 0), kGround, false);
            if (i % kPickupEvery) continue;
            // The pickup spans y = 1.2 to 1.8 and a standing member reaches only to 1, so it takes
            // a jump to touch one.
            AddStatic(&pickupShape, btVector3(x, 1.5f, (i % 3) * 1.0f - 1.0f), kDefault, true);
            // Kept parallel to pickups: entry k is the platform of pickup k, so entry 2 is 6.
            pickupOf.push_back(i);
        }
        // Bullet scales the angular velocity by (1 - damping) to the power of the time step.
        // Solving for a factor of 1 / (1 + 0.05 * 0.02) per step gives about 0.0488.
        const float angularDamping = 1.0f - std::pow(1.0f + 0.05f * 0.02f, -1.0f / 0.02f);
        for (int i = 0; i < kMembers; ++i) {
            btVector3 inertia(0, 0, 0);
            memberShape.calculateLocalInertia(1, inertia);
            // There is no motion state, so Step reads positions straight from the body's world
            // transform.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &memberShape, inertia);
            Vector3 p = MemberStart(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            info.m_restitution = 0;
            info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.1f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(0, angularDamping);
            // A zero factor stops all turning, the counterpart of FreezeRotation in EngineRunner.
            body->setAngularFactor(btVector3(0, 0, 0));
            // The sweep starts only when a body moves more than 0.5 in one step, which is 25 units
            // a second; a jump at about 11 stays below that.
            body->setCcdMotionThreshold(0.5f);
            body->setCcdSweptSphereRadius(0.4f);
            // Member 0 gets -1, member 1 gets -2, clear of the static objects' numbers from 0
            // upwards.
            body->setUserIndex(-1 - i);
            world->addRigidBody(body.get(), kCharacter, kGround | kDefault);
            members.push_back(std::move(body));
        }
        for (int i = 0; i < 100; ++i) Step();  // settle
    }

    // The lists are declared after the world and so are destroyed before it. Taking everything out
    // here keeps the world from holding pointers to deleted objects when its own destructor runs.
    ~BulletRunner() {
        for (auto& b : members) world->removeRigidBody(b.get());
        for (auto* list : {&platforms, &pickups})
            for (auto& o : *list) world->removeCollisionObject(o.get());
    }

    // One step in fixed order: move the level, cast the rays and start the jumps, simulate, then
    // compare the touching pairs with those of the step before.
    void Step() {
        ++step;
        grounded = 0;
        // The level moves, then the rays look (the engine's order: the moves of one frame's
        // Update, then the next step's FixedUpdate).
        for (auto& o : platforms) {
            btTransform t = o->getWorldTransform();
            t.getOrigin().setX(Slid(t.getOrigin().x()));
            o->setWorldTransform(t);
            world->updateSingleAabb(o.get());
        }
        // Runs after the platforms so that each pickup copies the x its platform has just been
        // given, wrap included. This does by hand what parenting does in EngineRunner.
        for (size_t k = 0; k < pickups.size(); ++k) {
            btTransform t = pickups[k]->getWorldTransform();
            t.getOrigin().setX(
                platforms[static_cast<size_t>(pickupOf[k])]->getWorldTransform().getOrigin().x());
            pickups[k]->setWorldTransform(t);
            world->updateSingleAabb(pickups[k].get());
        }
        for (int i = 0; i < kMembers; ++i) {
            btRigidBody* b = members[static_cast<size_t>(i)].get();
            btVector3 from = b->getWorldTransform().getOrigin(), to = from - btVector3(0, 50, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            // The ray has to pose as a character, because the platforms' masks accept nothing
            // else. The kGround mask keeps it from stopping at pickups.
            ray.m_collisionFilterGroup = kCharacter;
            ray.m_collisionFilterMask = kGround;
            world->rayTest(from, to, ray);
            // The hit fraction runs from 0 to 1 over the 50-unit ray, so a member at rest gives
            // about 0.01, a distance of 0.5.
            bool onGround = ray.hasHit() && ray.m_closestHitFraction * 50 < 0.56f;
            grounded += onGround;
            if (onGround && JumpsNow(step, i)) {
                b->setLinearVelocity(btVector3(0, 0, 0));
                // On a mass of 1, a force of 600 for 0.02 s adds 12 units a second and gravity
                // takes 1 away in the same step. The remaining 11 last 2 * 11 / 50 = 0.44 s, or 22
                // steps.
                b->applyCentralForce(btVector3(0, 600, 0));
                // A member at rest may have fallen asleep, and a force alone doesn't wake it.
                b->activate(true);
            }
        }
        // With no substeps allowed, Bullet advances by exactly the time passed in, without saving
        // up or interpolating a remainder.
        world->stepSimulation(0.02f, 0, 0.02f);
        touching.clear();
        // A manifold can exist for a pair whose boxes merely overlap, so a pair counts only if
        // some contact point is at most 0.001 apart. The break stops at the first such point and
        // keeps the pair from being listed twice.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                if (m->getContactPoint(j).getDistance() > 0.001f) continue;
                auto a = static_cast<uint32_t>(m->getBody0()->getUserIndex());
                auto b = static_cast<uint32_t>(m->getBody1()->getUserIndex());
                // As unsigned numbers the members' negative indices are larger than any static
                // one, so the static object always lands in the upper half, whichever body Bullet
                // lists first. Platform 0 with member 0 gives 0 above and 4294967295 below.
                touching.push_back(static_cast<uint64_t>(std::min(a, b)) << 32 | std::max(a, b));
                break;
            }
        }
        // The binary searches below need both lists in order; previous was sorted when it was this
        // step's list.
        std::sort(touching.begin(), touching.end());
        // Counts the keys of x that y lacks. Called both ways round: with {A, B} now and {B, C}
        // before, A is one enter and C one exit.
        auto ends = [&](const std::vector<uint64_t>& x, const std::vector<uint64_t>& y) {
            int n = 0;
            for (uint64_t k : x) n += !std::binary_search(y.begin(), y.end(), k);
            return n;
        };
        events += ends(touching, previous) + ends(previous, touching);
        // Swapping hands this step's list on without copying, and both vectors keep their capacity
        // for the next step.
        previous.swap(touching);
    }
};

// One iteration is one frame with one fixed step, to be set against one BulletRunner::Step below.
void BM_RunnerPlatformsEngine(benchmark::State& state) {
    EngineRunner r;
    for (auto _ : state) r.world.Frame(0.02);
    state.counters["grounded"] = r.level->grounded;
    int triggers = 0;
    for (auto* c : r.world.FindObjectsOfType<ContactCounter>()) triggers += c->triggers;
    state.counters["trigger_events"] = triggers;
}

void BM_RunnerPlatformsBullet(benchmark::State& state) {
    BulletRunner r;
    for (auto _ : state) r.Step();
    state.counters["grounded"] = r.grounded;
    // Not the same quantity as "trigger_events" above: this total also takes in members landing
    // on, leaving and changing platforms, and counts each pair once.
    state.counters["contact_events"] = r.events;
}
BENCHMARK(BM_RunnerPlatformsEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerPlatformsBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
