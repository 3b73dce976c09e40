// Trigger and collision contacts: enter / stay / exit from real contact, who receives them, and
// what deactivation, disabling and destroying do to them.
#include <gtest/gtest.h>

#include "tests/support/physics_helpers.h"

namespace engine::testing {
namespace {

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

TEST(PhysicsContacts, RestingContactEntersOnceAndStaysWithoutFlicker) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    Rigidbody* rb = MakeBody(tw, "Body", {0, 2, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 250);  // falls, lands, rests, sleeps
    EXPECT_EQ(log->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_GT(log->Count("CollisionStay"), 150);
    EXPECT_EQ(groundLog->Count("CollisionEnter", "Body"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 0);
}

// Resting contacts settle within micrometres of zero on either side; a stack must not flicker.
TEST(PhysicsContacts, RestingStackDoesNotFlicker) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 4; ++i)
        logs.push_back(MakeBody(tw, "B" + std::to_string(i), {0, 0.5f + i * 1.01f, 0})
                           ->gameObject()
                           ->AddComponent<ContactLog>());
    StepPhysics(tw, 600);
    int enters = 0, exits = 0;
    for (ContactLog* l : logs) {
        enters += l->Count("CollisionEnter");
        exits += l->Count("CollisionExit");
    }
    EXPECT_EQ(enters, 7);  // ground-B0, and each neighbour pair seen from both sides
    EXPECT_EQ(exits, 0);
}

TEST(PhysicsContacts, CollisionCarriesTheOtherColliderPointsNormalsAndRelativeVelocity) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->gameObject()->SetTag("Platform");
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    Rigidbody* rb = MakeBody(tw, "Body", {1, 3, 0});
    Collision seen;
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    log->onEvent = [&](const std::string& kind, GameObject*) {
        if (kind == "CollisionEnter") seen = log->lastCollision;
    };
    StepPhysics(tw, 60);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(seen.collider, ground);
    EXPECT_EQ(seen.gameObject()->tag(), "Platform");
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_EQ(seen.transform(), ground->transform());
    ASSERT_GE(seen.contactCount(), 1);
    for (const ContactPoint& c : seen.contacts) {
        EXPECT_NEAR(c.normal.y, 1, 1e-3f);  // from the ground towards the body
        EXPECT_NEAR(c.point.y, 0, 0.3f);    // a fast landing sinks in for a step
        EXPECT_NEAR(c.point.x, 1, 0.51f);
        EXPECT_EQ(c.thisCollider, rb->GetComponent<BoxCollider>());
        EXPECT_EQ(c.otherCollider, ground);
    }
    EXPECT_GT(seen.relativeVelocity.y, 5);  // it was falling onto the ground
    // At rest the contact points lie on the surface.
    ASSERT_GE(log->lastCollision.contactCount(), 1);
    for (const ContactPoint& c : log->lastCollision.contacts) EXPECT_NEAR(c.point.y, 0, 0.01f);
    EXPECT_NEAR(log->lastCollision.relativeVelocity.Magnitude(), 0, 0.1f);
    // The ground sees the body, its body and the opposite normal.
    EXPECT_EQ(groundLog->lastCollision.rigidbody, rb);
    EXPECT_EQ(groundLog->lastCollision.transform(), rb->transform());
    ASSERT_GE(groundLog->lastCollision.contactCount(), 1);
    EXPECT_NEAR(groundLog->lastCollision.GetContact(0).normal.y, -1, 1e-3f);
}

TEST(PhysicsContacts, TriggerEntersOnceAndExitsOnceForBothSides) {
    TestWorld tw;
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    zoneLog->SetEnabled(false);  // disabled components hear contacts too
    Rigidbody* rb = MakeBody(tw, "Body", {0, 6, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 120);
    EXPECT_LT(rb->transform()->position().y, -10);  // fell straight through
    for (ContactLog* l : {zoneLog, log}) {
        EXPECT_EQ(l->Count("TriggerEnter"), 1);
        EXPECT_EQ(l->Count("TriggerExit"), 1);
        EXPECT_GE(l->Count("TriggerStay"), 1);
        EXPECT_EQ(l->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(zoneLog->events.front(), "TriggerEnter:Body");
    EXPECT_EQ(zoneLog->events.back(), "TriggerExit:Body");
}

// Overlap is by real shape, not by bounding boxes: a sphere passing the corner of a box's
// bounding box without touching the box reports nothing.
TEST(PhysicsContacts, TriggersUseRealShapesNotBoundingBoxes) {
    TestWorld tw;
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->transform()->SetRotation(Quaternion::Euler(0, 45, 0));  // its box now reaches 1.41 in x and z
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    GameObject* ball = tw.Make("Ball");
    ball->transform()->SetPosition({1.2f, 4, 1.2f});
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    ball->AddComponent<Rigidbody>();
    StepPhysics(tw, 60);
    EXPECT_TRUE(ball->GetComponent<Collider>()->bounds().min().y < -1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 0);
}

TEST(PhysicsContacts, APairNeedsABodyAndKinematicBodiesCount) {
    TestWorld tw;
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    MakeBox(tw, "StaticInside", {0, 0, 0}, {1, 1, 1});
    MakeBox(tw, "StaticTriggerInside", {1, 0, 0}, {1, 1, 1}, 0, true);
    Rigidbody* kinematic = MakeBody(tw, "Kinematic", {-1, 0, 0});
    kinematic->isKinematic = true;
    // A kinematic body resting in a static solid box touches it, but solid pairs need a dynamic body.
    Rigidbody* parked = MakeBody(tw, "Parked", {0, -5, 0});
    parked->isKinematic = true;
    auto* parkedLog = parked->gameObject()->AddComponent<ContactLog>();
    MakeBox(tw, "Floor", {0, -5.5f, 0}, {4, 1, 4});
    StepPhysics(tw, 5);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "Kinematic"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "StaticInside"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "StaticTriggerInside"), 0);
    EXPECT_TRUE(parkedLog->events.empty());
}

TEST(PhysicsContacts, LayerMatrixDecidesWhatMeets) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {20, 1, 20}, Layer("Ground"));
    Rigidbody* member = MakeBody(tw, "Member", {0, 1, 0});
    Rigidbody* hazard = MakeBody(tw, "HerdOnly", {3, 1, 0}, Vector3::one(), 1, Layer("HerdOnly"));
    Rigidbody* model = MakeBody(tw, "UIModel", {-3, 1, 0}, Vector3::one(), 1, kUILayer);
    auto* modelLog = model->gameObject()->AddComponent<ContactLog>();
    BoxCollider* uiZone = MakeBox(tw, "UIZone", {-3, -3, 0}, {2, 2, 2}, kUILayer, true);
    auto* uiZoneLog = uiZone->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 60);
    EXPECT_NEAR(member->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(hazard->transform()->position().y, -5);  // HerdOnly ignores Ground
    EXPECT_LT(model->transform()->position().y, -5);   // the interface layer meets nothing
    EXPECT_TRUE(modelLog->events.empty());
    EXPECT_TRUE(uiZoneLog->events.empty());

    // Changing the matrix at run time applies to existing colliders.
    ProjectSettings saved = ProjectSettings::Current();
    Physics::IgnoreLayerCollision(Layer("Default"), Layer("Ground"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Ground"), Layer("Default")));
    StepPhysics(tw, 30);
    EXPECT_LT(member->transform()->position().y, -1);
    ProjectSettings::SetCurrent(saved);
}

// A static collider alone on its root and one beside others are held differently; a new layer on
// the ground lets the body through either way, and a second collider coming or going under the
// same root keeps the body resting.
struct GroundCase {
    const char* name;
    bool siblingAtStart;
    bool toggleSibling;  // added or destroyed once the body rests
};

class GroundLayer : public ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundLayer, ANewLayerOnTheGroundLetsTheBodyThrough) {
    const GroundCase& c = GetParam();
    TestWorld tw;
    GameObject* level = tw.Make("Level");
    level->transform()->SetPosition({2, 0, 0});
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10}, Layer("Ground"), false, level);
    auto addSibling = [&] {
        return MakeBox(tw, "Wall", {20, 3, 0}, {1, 1, 1}, 0, false, level)->gameObject();
    };
    Ref<GameObject> sibling = c.siblingAtStart ? addSibling() : nullptr;
    Rigidbody* rb = MakeBody(tw, "Body", {0, 1, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 60);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    if (c.toggleSibling) {
        if (sibling)
            tw.world().DestroyImmediate(sibling.get());
        else
            sibling = addSibling();
        StepPhysics(tw, 20);
        EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
        EXPECT_EQ(log->Count("CollisionExit", "Ground"), 0);
    }
    ground->gameObject()->SetLayer(kUILayer);
    StepPhysics(tw, 30);
    EXPECT_LT(rb->transform()->position().y, -1);
}

const GroundCase kGroundCases[] = {
    {"Alone", false, false},
    {"BesideAnother", true, false},
    {"LeftAlone", true, true},
    {"JoinedByAnother", false, true},
};
INSTANTIATE_TEST_SUITE_P(Static, GroundLayer, ::testing::ValuesIn(kGroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContacts, HandlerDeactivatingTheOtherObjectStopsItsCallbacks) {
    TestWorld tw;
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 0, 0}, {4, 1, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    Rigidbody* rb = MakeBody(tw, "Body", {0, 2, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    zoneLog->onEvent = [](const std::string& kind, GameObject* other) {
        if (kind == "TriggerEnter") other->SetActive(false);
    };
    StepPhysics(tw, 60);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "Body"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    EXPECT_TRUE(log->events.empty());
    EXPECT_FALSE(rb->gameObject()->activeSelf());
}

// Two members reach a pickup in the same step: the pickup switches its collider off at the
// first contact, so the second contact of that step is not delivered.
TEST(PhysicsContacts, ColliderSwitchedOffInAHandlerStopsLaterContactsAtOnce) {
    TestWorld tw;
    BoxCollider* gem = MakeBox(tw, "Gem", {0, 0, 0}, {4, 1, 1}, 0, true);
    auto* gemLog = gem->gameObject()->AddComponent<ContactLog>();
    gemLog->onEvent = [gem](const std::string& kind, GameObject*) {
        if (kind == "TriggerEnter") gem->SetEnabled(false);
    };
    Rigidbody* a = MakeBody(tw, "A", {-1, 2, 0});
    Rigidbody* b = MakeBody(tw, "B", {1, 2, 0});
    auto* logA = a->gameObject()->AddComponent<ContactLog>();
    auto* logB = b->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 60);
    EXPECT_EQ(gemLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(logA->Count("TriggerEnter") + logB->Count("TriggerEnter"), 0);  // the gem reacted first
    EXPECT_EQ(gemLog->Count("TriggerExit"), 0);
}

TEST(PhysicsContacts, DeactivatedWhileTouchingSendsNoExitAndComesBackWithANewEnter) {
    TestWorld tw;
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    Rigidbody* rb = MakeBody(tw, "Body", {0, 0, 0});
    rb->useGravity = false;
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);

    rb->gameObject()->SetActive(false);
    StepPhysics(tw, 3);
    rb->gameObject()->SetActive(true);
    StepPhysics(tw, 3);
    // The collider alone: disabled and enabled again.
    rb->GetComponent<BoxCollider>()->SetEnabled(false);
    StepPhysics(tw, 3);
    rb->GetComponent<BoxCollider>()->SetEnabled(true);
    StepPhysics(tw, 3);
    // The zone's side: deactivated and back.
    zone->gameObject()->SetActive(false);
    StepPhysics(tw, 3);
    zone->gameObject()->SetActive(true);
    StepPhysics(tw, 3);
    for (ContactLog* l : {zoneLog, log}) {
        EXPECT_EQ(l->Count("TriggerEnter"), 4) << ::testing::PrintToString(l->events);
        EXPECT_EQ(l->Count("TriggerExit"), 0);
    }
    // A destroyed one sends no exit either.
    Destroy(rb->gameObject());
    StepPhysics(tw, 3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
}

TEST(PhysicsContacts, ObjectsDestroyedDuringDispatchAreRemovedSafely) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 1, 0}, {20, 1, 20}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        Rigidbody* rb = MakeBody(tw, "B" + std::to_string(i), {i * 2.0f - 5, 3, 0});
        bodies.push_back(rb);
        auto* l = rb->gameObject()->AddComponent<ContactLog>();
        // Each body destroys a neighbour right away, or itself later in the frame.
        l->onEvent = [i, &bodies](const std::string& kind, GameObject*) {
            if (kind != "TriggerEnter") return;
            if (i % 2 == 0)
                DestroyImmediate(bodies[static_cast<size_t>(i + 1)]->gameObject());
            else
                Destroy(bodies[static_cast<size_t>(i)]->gameObject());
        };
    }
    zoneLog->onEvent = [&](const std::string& kind, GameObject* other) {
        if (kind == "TriggerEnter" && other->name() == "B4") DestroyImmediate(other);
    };
    StepPhysics(tw, 80);
    EXPECT_EQ(FindObjectsOfType<Rigidbody>().size(), 2u);  // B0 and B2 are left
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
        EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(tw.log().Contains("exception", LogLevel::Error)) << tw.log().Dump();
}

TEST(PhysicsContacts, ChildCollidersBelongToTheBodyAboveAndBothObjectsHearContacts) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {20, 1, 20}, Layer("Ground"));
    BoxCollider* coin = MakeBox(tw, "Coin", {3, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, true);
    GameObject* member = tw.Make("Member");
    member->transform()->SetPosition({0, 2, 0});
    auto* rb = member->AddComponent<Rigidbody>();
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* memberLog = member->AddComponent<ContactLog>();
    BoxCollider* feet = MakeBox(tw, "Feet", {0, 1, 0}, {1, 1, 1}, 0, false, member);  // one below the pivot
    auto* feetLog = feet->gameObject()->AddComponent<ContactLog>();
    BoxCollider* sensor = MakeBox(tw, "Sensor", {0, 2, 0}, {1, 1, 1}, 0, true, member);
    StepPhysics(tw, 60);
    EXPECT_EQ(feet->attachedRigidbody(), rb);
    EXPECT_EQ(sensor->attachedRigidbody(), rb);
    EXPECT_NEAR(member->transform()->position().y, 1.5f, 0.02f);  // the child box stands on the ground
    EXPECT_EQ(memberLog->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(feetLog->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(memberLog->Count("TriggerEnter"), 0);

    // The body carries its trigger to a coin.
    rb->SetVelocity({5, 0, 0});
    rb->drag = 0;
    auto* coinLog = coin->gameObject()->AddComponent<ContactLog>();
    for (int i = 0; i < 60 && coinLog->Count("TriggerEnter") == 0; ++i) {
        rb->SetVelocity({5, rb->velocity().y, 0});
        StepPhysics(tw, 1);
    }
    EXPECT_EQ(coinLog->Count("TriggerEnter", "Feet") + coinLog->Count("TriggerEnter", "Sensor"), 1);
}

TEST(PhysicsContacts, StaticCollidersFollowTheirTransformAndCarryWhatStandsOnThem) {
    TestWorld tw;
    GameObject* cluster = tw.Make("Cluster");
    BoxCollider* platform =
        MakeBox(tw, "Platform", {0, -0.5f, 0}, {6, 1, 4}, Layer("Ground"), false, cluster);
    Rigidbody* rb = MakeBody(tw, "Member", {0, 0.5f, 0});
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    StepPhysics(tw, 150);  // asleep by now
    // The level slides under the member and sinks a little; the member stays on the platform.
    for (int i = 0; i < 50; ++i) {
        cluster->transform()->Translate({-0.04f, -0.01f, 0}, Space::World);
        StepPhysics(tw, 1);
    }
    StepPhysics(tw, 20);
    Bounds b = platform->bounds();
    EXPECT_NEAR(b.center.x, -2, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, b.max().y + 0.5f, 0.03f);
    EXPECT_LT(rb->transform()->position().x, b.max().x);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(rb->position(), Vector3::down(), hit, 50, LayerMask::GetMask("Ground")));
    EXPECT_EQ(hit.collider, platform);
    // Raised by its transform, the platform lifts the member (top from -0.5 to -0.2).
    cluster->transform()->SetPosition({-2, -0.2f, 0});
    StepPhysics(tw, 30);
    EXPECT_NEAR(rb->transform()->position().y, 0.3f, 0.03f);
}

// Colliders joining or leaving the static group of the platform a body rests on do not disturb
// the body's contact with it.
TEST(PhysicsContacts, ChangesNextToARestingBodyDoNotBreakItsContact) {
    TestWorld tw;
    GameObject* cluster = tw.Make("Cluster");
    MakeBox(tw, "Platform", {0, -0.5f, 0}, {10, 1, 10}, LayerMask::NameToLayer("Ground"), false, cluster);
    Rigidbody* rb = MakeBody(tw, "Member", {0, 0.5f, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 30);
    BoxCollider* coin =
        MakeBox(tw, "Coin", {3, 1, 0}, {0.5f, 0.5f, 0.5f}, LayerMask::NameToLayer("Switch"), true, cluster);
    StepPhysics(tw, 2);
    BoxCollider* wall =
        MakeBox(tw, "Wall", {-3, 1, 0}, {0.5f, 2, 0.5f}, LayerMask::NameToLayer("Wall"), false, cluster);
    StepPhysics(tw, 2);
    coin->gameObject()->SetActive(false);
    wall->size = {0.5f, 3, 0.5f};
    StepPhysics(tw, 2);
    Destroy(wall->gameObject());
    StepPhysics(tw, 30);
    EXPECT_EQ(log->Count("CollisionEnter", "Platform"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
