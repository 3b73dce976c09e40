// What the physics world follows: every change of a collider's place (its own move, a move of a
// parent, a new parent, activation, deactivation, a destroy from a contact handler) is seen by
// the next ray and by the next step, whether or not a query synced before the step.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "tests/support/physics_helpers.h"

namespace engine::testing {
namespace {

const Vector3 kProbe{0, 0, 0};
const Vector3 kAway{30, 0, 0};

// A kinematic sensor body sits at the probe point; the collider under test, on the Ground layer,
// is a trigger that the sensor reports and that rays from above the probe point hit.
struct SyncFixture {
    TestWorld tw;
    ContactLog* sensor = nullptr;
    BoxCollider* target = nullptr;
    Ref<GameObject> other;  // a helper object of the case (a parent, a second collider)
    int ground = LayerMask::NameToLayer("Ground");

    SyncFixture() {
        Rigidbody* rb = MakeBody(tw, "Sensor", kProbe);
        rb->isKinematic = true;
        sensor = rb->gameObject()->AddComponent<ContactLog>();
    }
    BoxCollider* MakeTarget(const Vector3& at, GameObject* parent = nullptr) {
        GameObject* g = tw.Make("Target", parent);
        g->SetLayer(ground);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    // The Ground collider a ray from above the point meets, if any.
    Collider* RayAt(const Vector3& p) {
        RaycastHit hit;
        if (!Physics::Raycast(p + Vector3(0, 5, 0), Vector3::down(), hit, 10, 1 << ground)) return nullptr;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        return hit.collider;
    }
};

struct SyncCase {
    const char* name;
    std::function<void(SyncFixture&)> build;   // then a few steps run
    std::function<void(SyncFixture&)> change;  // no frame runs between this and the checks
    bool atProbeAfter;
};

const SyncCase kCases[] = {
    {"MovedStatic", [](SyncFixture& f) { f.target = f.MakeTarget(kAway); },
     [](SyncFixture& f) { f.target->transform()->SetPosition(kProbe); }, true},
    {"MovedChildOfMovedParent",
     [](SyncFixture& f) {
         GameObject* top = f.tw.Make("Top");
         top->transform()->SetPosition(kAway);
         GameObject* mid = f.tw.Make("Mid", top);
         f.other = top;
         f.target = f.MakeTarget(kAway + Vector3(2, 0, 0), mid);
     },
     [](SyncFixture& f) {
         f.other->transform()->SetPosition({-1, 0, 0});  // the child follows to (1, 0, 0)
         f.target->transform()->SetLocalPosition({1, 0, 0});
     },
     true},
    {"MovedParentOnly",
     [](SyncFixture& f) {
         GameObject* top = f.tw.Make("Top");
         top->transform()->SetPosition(kAway);
         f.other = top;
         f.target = f.MakeTarget(kAway + Vector3(0, 0, 1), f.tw.Make("Mid", top));
     },
     [](SyncFixture& f) {
         f.other->transform()->SetPosition({0, 0, -1});
     },
     true},
    {"Reparented",
     [](SyncFixture& f) {
         GameObject* anchor = f.tw.Make("Anchor");
         anchor->transform()->SetPosition(kProbe);
         f.other = anchor;
         GameObject* old = f.tw.Make("OldParent");
         old->transform()->SetPosition(kAway);
         f.target = f.MakeTarget(kAway, old);
     },
     [](SyncFixture& f) { f.target->transform()->SetParent(f.other->transform(), false); }, true},
    {"ReparentedAway",
     [](SyncFixture& f) {
         GameObject* away = f.tw.Make("Away");
         away->transform()->SetPosition(kAway);
         f.other = away;
         f.target = f.MakeTarget(kProbe, f.tw.Make("OldParent"));  // keeps its local place
     },
     [](SyncFixture& f) { f.target->transform()->SetParent(f.other->transform(), false); }, false},
    {"Activated",
     [](SyncFixture& f) {
         f.target = f.MakeTarget(kProbe);
         f.target->gameObject()->SetActive(false);
     },
     [](SyncFixture& f) { f.target->gameObject()->SetActive(true); }, true},
    {"ParentActivated",
     [](SyncFixture& f) {
         GameObject* parent = f.tw.Make("Parent");
         f.other = parent;
         f.target = f.MakeTarget(kProbe, parent);
         parent->SetActive(false);
     },
     [](SyncFixture& f) { f.other->SetActive(true); }, true},
    {"Deactivated", [](SyncFixture& f) { f.target = f.MakeTarget(kProbe); },
     [](SyncFixture& f) { f.target->gameObject()->SetActive(false); }, false},
    {"DeactivatedMovedReactivated", [](SyncFixture& f) { f.target = f.MakeTarget(kAway); },
     [](SyncFixture& f) {
         f.target->gameObject()->SetActive(false);
         f.target->transform()->SetPosition(kProbe);
         f.target->gameObject()->SetActive(true);
     },
     true},
    {"Destroyed", [](SyncFixture& f) { f.target = f.MakeTarget(kProbe); },
     [](SyncFixture& f) { f.tw.world().DestroyImmediate(f.target->gameObject()); }, false},
};

class PhysicsSync : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(PhysicsSync, NextRayAndNextStepSeeTheChange) {
    const SyncCase& c = kCases[std::get<0>(GetParam())];
    const bool rayFirst = std::get<1>(GetParam());
    SyncFixture f;
    c.build(f);
    StepPhysics(f.tw, 3);
    // The world has synced and stepped; a query now sees the state before the change.
    const bool before = f.target->gameObject()->activeInHierarchy() &&
                        (f.target->transform()->position() - kProbe).Magnitude() < 0.5f;
    EXPECT_EQ(f.RayAt(kProbe) != nullptr, before);
    f.sensor->events.clear();

    c.change(f);
    const bool gone = !f.target->IsAlive() || !f.target->gameObject()->activeInHierarchy();
    if (rayFirst) {
        Collider* seen = f.RayAt(kProbe);
        EXPECT_EQ(seen != nullptr, c.atProbeAfter);
        if (c.atProbeAfter) {
            EXPECT_EQ(seen, f.target);
        }
        // The place it left is empty; one that moved away is there.
        EXPECT_EQ(f.RayAt(kAway), c.atProbeAfter || gone ? nullptr : f.target);
    }
    StepPhysics(f.tw, 1);
    EXPECT_EQ(f.sensor->Count("TriggerEnter", "Target"), c.atProbeAfter && !before ? 1 : 0)
        << ::testing::PrintToString(f.sensor->events);
    EXPECT_EQ(f.sensor->Count("TriggerStay", "Target"), c.atProbeAfter && before ? 1 : 0);
    // A collider moved away leaves with an exit; one that goes away (inactive, destroyed) sends
    // none.
    EXPECT_EQ(f.sensor->Count("TriggerExit"), before && !c.atProbeAfter && !gone ? 1 : 0);
    // And the step after it.
    f.sensor->events.clear();
    StepPhysics(f.tw, 1);
    EXPECT_EQ(f.sensor->Count("TriggerStay", "Target"), c.atProbeAfter ? 1 : 0);
    EXPECT_EQ(f.RayAt(kProbe) != nullptr, c.atProbeAfter);
    EXPECT_TRUE(f.tw.log().entries().empty()) << f.tw.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsSync,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kCases[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_RayFirst" : "_StepOnly");
                         });

// A handler that destroys the collider it met and puts a new one in its place, and one that moves
// a collider: the next ray and the next step see what the handler left.
TEST(PhysicsSyncHandlers, DestroyAddAndMoveInsideAContactHandler) {
    SyncFixture f;
    f.target = f.MakeTarget(kProbe);
    Ref<BoxCollider> target(f.target);
    BoxCollider* mover = f.MakeTarget(kAway + Vector3(0, 0, 5));
    mover->gameObject()->SetName("Mover");
    Ref<GameObject> added;
    f.sensor->onEvent = [&](const std::string& kind, GameObject* other) {
        if (kind != "TriggerEnter" || other->name() != "Target") return;
        f.tw.world().DestroyImmediate(other);
        BoxCollider* box = f.MakeTarget(kAway);
        box->gameObject()->SetName("Added");
        added = box->gameObject();
        mover->transform()->SetPosition(kProbe);
    };
    StepPhysics(f.tw, 1);
    ASSERT_EQ(f.sensor->Count("TriggerEnter", "Target"), 1);
    EXPECT_FALSE(target);
    ASSERT_TRUE(added);
    EXPECT_EQ(f.RayAt(kAway), added->GetComponent<Collider>());
    EXPECT_EQ(f.RayAt(kProbe), mover);
    f.sensor->events.clear();
    StepPhysics(f.tw, 1);
    EXPECT_EQ(f.sensor->Count("TriggerEnter", "Mover"), 1);
    EXPECT_EQ(f.sensor->Count("TriggerEnter", "Target"), 0);
    EXPECT_EQ(f.sensor->Count("TriggerExit"), 0);
}

// A static collider put below a body becomes part of it, and leaves it again with a new parent.
TEST(PhysicsSyncHandlers, ColliderReparentedIntoAndOutOfABodyFollowsItsOwner) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = MakeBody(tw, "Body", {0, 0.5f, 0});
    BoxCollider* part = MakeBox(tw, "Part", {5, 3, 0}, {1, 1, 1});
    StepPhysics(tw, 5);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);

    part->transform()->SetParent(rb->transform(), false);
    part->transform()->SetLocalPosition({1.5f, 0, 0});
    EXPECT_EQ(part->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_FALSE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 4));  // its old place

    part->transform()->SetParent(nullptr);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    rb->SetPosition({-5, 0.5f, 0});  // the body moves on without it
    StepPhysics(tw, 1);
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider, rb->GetComponent<Collider>());
    (void)ground;
}

// A body added above static colliders takes them; removing it gives them back to the level.
TEST(PhysicsSyncHandlers, BodyAddedAboveStaticCollidersTakesThem) {
    TestWorld tw;
    GameObject* root = tw.Make("Root");
    BoxCollider* a = MakeBox(tw, "A", {0, 3, 0}, {1, 1, 1}, 0, false, root);
    StepPhysics(tw, 2);
    EXPECT_EQ(a->attachedRigidbody(), nullptr);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->useGravity = false;
    EXPECT_EQ(a->attachedRigidbody(), rb);
    rb->SetVelocity({0, -10, 0});
    StepPhysics(tw, 5);
    EXPECT_LT(a->transform()->position().y, 2.5f);  // it moves with the body
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.rigidbody, rb);
    tw.world().DestroyImmediate(rb);
    EXPECT_EQ(a->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider, a);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace engine::testing
