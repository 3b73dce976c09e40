// 2D physics: bodies, rays, trigger and collision contacts.
#include <gtest/gtest.h>

#include "tests/support/physics_helpers.h"

namespace engine::testing {
namespace {

// Each test builds a small 2D scene in its own TestWorld, advances it with StepPhysics and
// compares the outcome with numbers worked out by hand. One factory makes a box without a body,
// and the other builds on it by adding a Rigidbody2D. Results are read back from bodies,
// transforms, ray hits, ContactLog components and the world's log. kDt has to match the time
// StepPhysics advances per step, because an expected velocity is derived from it.
constexpr float kDt = 0.02f;

// With no body attached, the box stays where it is put. Size and trigger flag are set after the
// component is added, so a later step or query has to pick them up.
BoxCollider2D* MakeBox2D(TestWorld& tw, const std::string& name, const Vector2& position, const Vector2& size,
                         int layer = 0, bool trigger = false) {
    GameObject* g = tw.Make(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(Vector3(position.x, position.y, 0));
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// Relies on MakeBox2D's defaults, so the body gets a solid collider on layer 0. Tests that need no
// gravity, a kinematic type or a fixed rotation set that on the returned body before the next
// step.
Rigidbody2D* MakeBody2D(TestWorld& tw, const std::string& name, const Vector2& position, float mass = 1,
                        const Vector2& size = Vector2::one()) {
    BoxCollider2D* box = MakeBox2D(tw, name, position, size);
    auto* rb = box->gameObject()->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    return rb;
}

TEST(Physics2DTest, BodiesFallRestAndTakeForcesAndImpulses) {
    TestWorld tw;
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -50));
    MakeBox2D(tw, "Ground", {0, -0.5f}, {20, 1});
    Rigidbody2D* rb = MakeBody2D(tw, "Body", {0, 3}, 2);
    rb->freezeRotation = true;
    // The ground's top is at -0.5 + 0.5 = 0, so a body of height 1 rests with its centre at 0.5.
    // Falling 2.5 units at 50 units per second squared takes about 0.32 s, some 16 steps; the rest
    // is time to settle.
    StepPhysics(tw, 80);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.03f);

    Rigidbody2D* floating = MakeBody2D(tw, "Floating", {5, 10}, 2);
    floating->gravityScale = 0;
    StepPhysics(tw, 1);
    floating->AddForce({10, 0});
    StepPhysics(tw, 1);
    // A plain force acts for one step: 10 * 0.02 / 2 = 0.1.
    EXPECT_NEAR(floating->velocity().x, 10 * kDt / 2, 1e-4f);
    floating->AddForce({0, 10}, ForceMode2D::Impulse);
    StepPhysics(tw, 1);
    // An impulse is divided by mass but not scaled by the step time, so the change is 5 at once.
    EXPECT_NEAR(floating->velocity().y, 10.0f / 2, 1e-4f);
    floating->SetVelocity(Vector2::zero());
    // Drag would slow the turn. Without it, 90 degrees per second over 50 steps of 0.02 s gives 90
    // degrees.
    floating->angularDrag = 0;
    floating->SetAngularVelocity(90);
    StepPhysics(tw, 50);
    EXPECT_NEAR(floating->rotation(), 90, 0.5f);
    EXPECT_NEAR(floating->transform()->eulerAngles().z, 90, 0.5f);
    EXPECT_EQ(floating->transform()->position().z, 0);
}

TEST(Physics2DTest, KinematicBodyMovesByMovePositionAndTeleportsByTransform) {
    TestWorld tw;
    Rigidbody2D* rb = MakeBody2D(tw, "Platform", {0, 0});
    rb->bodyType = RigidbodyType2D::Kinematic;
    // A depth other than 0 makes a step that overwrites z show up in the check below.
    rb->transform()->SetPosition({0, 0, 4});
    StepPhysics(tw, 1);
    rb->MovePosition({1, 2});
    StepPhysics(tw, 1);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 2, 1e-4f);
    EXPECT_EQ(rb->transform()->position().z, 4);  // 2D leaves z alone
    StepPhysics(tw, 5);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);  // the move's velocity lasted one step
    rb->transform()->SetPosition({-3, 0, 4});
    // The step must take the transform's new place into the body, not write the old x = 1 back
    // over it.
    StepPhysics(tw, 1);
    EXPECT_NEAR(rb->position().x, -3, 1e-5f);
    EXPECT_TRUE(rb->isKinematic());
}

TEST(Physics2DTest, RayFindsGroundOnItsLayerAndHitsAtZeroFromInside) {
    TestWorld tw;
    BoxCollider2D* ground = MakeBox2D(tw, "Ground", {0, 5}, {4, 1}, LayerMask::NameToLayer("Ground"));
    MakeBox2D(tw, "Wall", {0, 8}, {4, 1}, LayerMask::NameToLayer("Wall"));
    const int groundMask = LayerMask::GetMask("Ground");
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, 20, groundMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.transform(), ground->transform());
    // The ground is 1 high around y = 5, so its underside is at 4.5, and the normal there points
    // down at the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 4, groundMask));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 20, LayerMask::GetMask("Switch")));
    // The ground lies in front of the wall on this ray, so the wall is found only if the mask
    // filters before the nearest hit is chosen.
    RaycastHit2D wall = Physics2D::Raycast({0, 0}, {0, 1}, 20, LayerMask::GetMask("Wall"));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall.gameObject()->name(), "Wall");
    // From inside the ground: a hit at distance 0.
    RaycastHit2D inside = Physics2D::Raycast({0, 5}, {0, 1}, 20, groundMask);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
    // No mask is given, and the ray runs from y = -10 to 20, through both the ground and the wall.
    EXPECT_EQ(Physics2D::RaycastAll({0, -10}, {0, 1}, 30).size(), 2u);
    // The query sees a move made this frame.
    ground->transform()->SetPosition({10, 5, 0});
    // The ground now spans x = 8 to 12, and no step has run since the move.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 20, groundMask));
}

TEST(Physics2DTest, TriggerEntersOnceExitsOnceAndStaticPairsReportNothing) {
    TestWorld tw;
    BoxCollider2D* zone = MakeBox2D(tw, "Zone", {0, 0}, {4, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    // It spans x = 1 to 2 while the body spans -0.5 to 0.5, so they never touch. It does overlap
    // the zone, but neither of those two has a body.
    MakeBox2D(tw, "StaticInside", {1.5f, 0}, {1, 1});  // beside the body's path
    Rigidbody2D* rb = MakeBody2D(tw, "Body", {0, 6});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    // The body has to fall 8.5 units to leave the zone, about 0.6 s or 30 steps, so 120 steps
    // cover enter, stay and exit.
    StepPhysics(tw, 120);
    // Both sides of the pair get the events, each naming the other object.
    for (ContactLog* l : {zoneLog, log}) {
        EXPECT_EQ(l->Count("TriggerEnter2D", l == zoneLog ? "Body" : "Zone"), 1);
        EXPECT_EQ(l->Count("TriggerExit2D"), 1);
        EXPECT_GE(l->Count("TriggerStay2D"), 1);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter2D", "StaticInside"), 0);
}

TEST(Physics2DTest, DeactivationWhileTouchingSendsNoExitAndHandlersCanDeactivateTheOther) {
    TestWorld tw;
    BoxCollider2D* zone = MakeBox2D(tw, "Zone", {0, 0}, {4, 4}, 0, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    Rigidbody2D* rb = MakeBody2D(tw, "Body", {0, 0});
    rb->gravityScale = 0;
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 3);
    rb->gameObject()->SetActive(false);
    StepPhysics(tw, 3);
    rb->gameObject()->SetActive(true);
    StepPhysics(tw, 3);
    // Coming back counts as a new contact, hence one enter before the deactivation and one after
    // it.
    EXPECT_EQ(zoneLog->Count("TriggerEnter2D"), 2);
    EXPECT_EQ(zoneLog->Count("TriggerExit2D"), 0);
    EXPECT_EQ(log->Count("TriggerExit2D"), 0);

    // A shark: its trigger deactivates what swims in; that object hears nothing.
    BoxCollider2D* shark = MakeBox2D(tw, "Shark", {10, 0}, {2, 2}, 0, true);
    auto* sharkLog = shark->gameObject()->AddComponent<ContactLog>();
    sharkLog->onEvent = [](const std::string& kind, GameObject* other) {
        if (kind == "TriggerEnter2D") other->SetActive(false);
    };
    Rigidbody2D* fish = MakeBody2D(tw, "Fish", {10, 5});
    auto* fishLog = fish->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 60);
    EXPECT_EQ(sharkLog->Count("TriggerEnter2D", "Fish"), 1);
    // Even the fish's own enter must not arrive: the shark's handler has already switched it off
    // by then.
    EXPECT_TRUE(fishLog->events.empty());
}

TEST(Physics2DTest, CollisionCarriesNormalsAndTheOtherBody) {
    TestWorld tw;
    BoxCollider2D* ground = MakeBox2D(tw, "Ground", {0, -0.5f}, {20, 1});
    Rigidbody2D* rb = MakeBody2D(tw, "Body", {0, 2});
    // Without rotation the box lands flat, which keeps the contact normal vertical and the bounds
    // 1 wide.
    rb->freezeRotation = true;
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    StepPhysics(tw, 60);
    EXPECT_EQ(log->Count("CollisionEnter2D", "Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit2D"), 0);
    const Collision2D& c = log->lastCollision2D;
    // In the body's record, collider is the other side and thisCollider its own.
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.thisCollider, rb->GetComponent<BoxCollider2D>());
    ASSERT_GE(c.contactCount(), 1);
    // The normal points towards the receiver of the event: up for the body, and down in the
    // ground's record below.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_EQ(groundLog->lastCollision2D.rigidbody, rb);
    EXPECT_NEAR(groundLog->lastCollision2D.GetContact(0).normal.y, -1, 1e-4f);
    Bounds b = rb->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.size().x, 1, 1e-4f);
    EXPECT_NEAR(b.min().y, 0, 0.03f);
}

TEST(Physics2DTest, BadInputIsRefusedAndLogged) {
    TestWorld tw;
    MakeBox2D(tw, "Ground", {0, -0.5f}, {20, 1});
    Rigidbody2D* rb = MakeBody2D(tw, "Body", {0, 0.5f}, -1);
    MakeBox2D(tw, "Flat", {5, 0}, {0, 0})->gameObject()->AddComponent<Rigidbody2D>();
    // Mass and size are plain fields, so the warnings are looked for only after steps have run.
    StepPhysics(tw, 2);
    EXPECT_TRUE(tw.log().Contains("Rigidbody2D on 'Body': mass -1", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("BoxCollider2D on 'Flat'", LogLevel::Warning));
    rb->SetVelocity({std::nanf(""), 0});
    rb->AddForce({0, std::nanf("")}, ForceMode2D::Impulse);
    // No step lies between the call and this check, so the error has to be logged by the setter
    // itself.
    EXPECT_TRUE(tw.log().Contains("Rigidbody2D on 'Body': velocity", LogLevel::Error));
    StepPhysics(tw, 30);
    // A NaN that got into the body would spread to its position, and EXPECT_NEAR fails on NaN.
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(std::isfinite(rb->velocity().x));
}

}  // namespace
}  // namespace engine::testing
