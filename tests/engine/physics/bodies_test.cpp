// Rigid bodies: forces, gravity, teleports, constraints, sleeping, bad input, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/type_registry.h"
#include "tests/support/physics_helpers.h"

namespace engine::testing {
namespace {

// Length of one physics step in seconds. The expected values below are worked out from it, so it
// has to match the step that StepPhysics advances.
constexpr float kDt = 0.02f;

TEST(PhysicsBodies, GravityIsTheProjectDefaultAndResetsOnSceneLoad) {
    TestWorld tw;
    EXPECT_EQ(Physics::gravity(), Vector3(0, -50, 0));
    Physics::SetGravity({0, 50, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 50, 0));
    // Even a scene that creates nothing has to bring the default gravity back.
    tw.LoadCodeScene("Empty", [](World&, const std::string&) { return true; });
    EXPECT_EQ(Physics::gravity(), Vector3(0, -50, 0));
}

// A jump: one AddForce in the default mode changes the velocity by F * dt / m in that step;
// gravity then brings the body back down onto its ground.
TEST(PhysicsBodies, JumpForceActsOverOneStepAndGravityBringsTheBodyBack) {
    TestWorld tw;
    // One unit high and centred at -0.5, so its top is at y = 0 and a unit cube rests with its
    // centre at 0.5.
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {20, 1, 20}, LayerMask::NameToLayer("Ground"));
    Rigidbody* rb = MakeBody(tw, "Jumper", {0, 0.5f, 0}, Vector3::one(), 2.0f);
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    // Lets the body settle for 1.2 s, so that restY is a true resting height.
    StepPhysics(tw, 60);
    float restY = rb->transform()->position().y;
    EXPECT_NEAR(restY, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);

    const float force = 1500;
    // Removes what little velocity settling has left, so the next step starts from exactly zero.
    rb->SetVelocity(Vector3::zero());
    rb->AddForce(0, force, 0);
    EXPECT_EQ(rb->velocity(), Vector3::zero());  // nothing happens before the step
    StepPhysics(tw, 1);
    // 1500 * 0.02 / 2 gives 15, and one step of gravity takes off 50 * 0.02 = 1, which leaves 14.
    float expected = force * kDt / 2.0f - 50 * kDt;
    EXPECT_NEAR(rb->velocity().y, expected, 1e-3f);
    EXPECT_GT(rb->transform()->position().y, restY);

    float top = restY;
    // Four seconds in all. The flight itself takes about 2 * 14 / 50 = 0.56 s, and the rest is
    // time to settle again.
    for (int i = 0; i < 200; ++i) {
        StepPhysics(tw, 1);
        top = std::max(top, rb->transform()->position().y);
    }
    // Apex of v0^2 / 2g, give or take the first step's discretisation.
    float v0 = expected;
    // The rise should be 14 * 14 / 100 = 1.96, with 100 standing for twice the gravity of 50.
    EXPECT_NEAR(top - restY, v0 * v0 / 100.0f, 0.25f);
    EXPECT_NEAR(rb->transform()->position().y, restY, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST(PhysicsBodies, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // dv for 10 N along x on 2 kg over one 0.02 s step
    } cases[] = {{ForceMode::Force, 10 * kDt / 2},
                 {ForceMode::Acceleration, 10 * kDt},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10}};
    // The expected values are 0.1, 0.2, 5 and 10. Mass divides only in Force and Impulse, and the
    // step length counts only in Force and Acceleration. A new world for each mode keeps the cases
    // apart.
    for (const Case& c : cases) {
        TestWorld tw;
        Rigidbody* rb = MakeBody(tw, "Body", {0, 10, 0}, Vector3::one(), 2);
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        StepPhysics(tw, 1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_EQ(rb->velocity().y, 0);
    }
}

TEST(PhysicsBodies, RelativeForceUsesTheBodysAxes) {
    TestWorld tw;
    Rigidbody* rb = MakeBody(tw, "Body", {0, 10, 0});
    rb->useGravity = false;
    // The turn makes the body's own z axis point along world x, so the push along local z below
    // has to show up as x velocity.
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
    StepPhysics(tw, 1);
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    StepPhysics(tw, 1);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

TEST(PhysicsBodies, ExplosionPushesAwayWithLinearFallOff) {
    TestWorld tw;
    // Without gravity the velocities measured below come from the explosion alone.
    Physics::SetGravity(Vector3::zero());
    Rigidbody* near = MakeBody(tw, "Near", {2, 0, 0});
    Rigidbody* far = MakeBody(tw, "Far", {-6, 0, 0});
    Rigidbody* outside = MakeBody(tw, "Outside", {0, 0, 12});
    Rigidbody* lifted = MakeBody(tw, "Lifted", {0, 0, -4});
    StepPhysics(tw, 1);
    for (Rigidbody* rb : {near, far, outside})
        rb->AddExplosionForce(1000, Vector3::zero(), 10, 0, ForceMode::Impulse);
    lifted->AddExplosionForce(1000, Vector3::zero(), 10, 4, ForceMode::Impulse);
    StepPhysics(tw, 1);
    // The push shrinks by distance over radius: at 2 of 10 it is 800, at 6 of 10 it is 400 the
    // other way. The body at distance 12 is beyond the radius and gets nothing.
    EXPECT_NEAR(near->velocity().x, 1000 * (1 - 0.2f), 0.5f);
    EXPECT_NEAR(far->velocity().x, -1000 * (1 - 0.6f), 0.5f);
    EXPECT_NEAR(near->velocity().y, 0, 1e-3f);
    EXPECT_EQ(outside->velocity(), Vector3::zero());
    // The upwards modifier lowers the centre the direction is taken from: (0,4,-4) normalised.
    Vector3 v = lifted->velocity();
    // With the centre lowered by 4 the direction rises at 45 degrees, so y and -z are equal. The
    // strength still follows the real distance of 4, which gives 600; measured from the lowered
    // centre it would be about 434.
    EXPECT_NEAR(v.y, -v.z, 0.5f);
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(v.Magnitude(), 1000 * (1 - 0.4f), 1.0f);
}

TEST(PhysicsBodies, SettingTheTransformTeleportsAndKeepsVelocity) {
    TestWorld tw;
    Rigidbody* rb = MakeBody(tw, "Body", {0, 10, 0});
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    StepPhysics(tw, 1);
    // Also puts x back to 0 after the first step had moved it to 0.02, so the next step ends at
    // 0.02 again if the velocity was kept.
    rb->transform()->SetPosition({0, 110, 0});
    StepPhysics(tw, 1);
    EXPECT_NEAR(rb->transform()->position().y, 110, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);  // one step from x = 0 at 1 m/s
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
    // Moving a parent carries a body below it too.
    GameObject* holder = tw.Make("Holder");
    rb->transform()->SetParent(holder->transform(), true);
    StepPhysics(tw, 1);
    // The body is at about y = 110, so lowering its parent by 100 has to bring it to 10.
    holder->transform()->SetPosition({0, -100, 0});
    StepPhysics(tw, 1);
    EXPECT_NEAR(rb->position().y, 10, 1e-3f);
}

TEST(PhysicsBodies, ConstraintsFreezeAxes) {
    TestWorld tw;
    Rigidbody* rb = MakeBody(tw, "Body", {0, 10, 0});
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // The upward push and gravity both act on the frozen axis and must have no effect there.
    rb->AddForce({5, 5, 0}, ForceMode::VelocityChange);
    rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    StepPhysics(tw, 10);
    EXPECT_NEAR(rb->transform()->position().y, 10, 1e-5f);  // no fall either
    // At 5 m/s for 0.2 s the body covers about 1, so 0.5 is a loose lower bound.
    EXPECT_GT(rb->transform()->position().x, 0.5f);
    EXPECT_EQ(rb->transform()->rotation(), Quaternion::identity());
}

TEST(PhysicsBodies, KinematicBodiesIgnoreForcesAndMoveByMovePosition) {
    TestWorld tw;
    Rigidbody* rb = MakeBody(tw, "Platform", {0, 0, 0}, {4, 1, 4});
    rb->isKinematic = true;
    rb->AddForce({0, 1000, 0}, ForceMode::VelocityChange);
    StepPhysics(tw, 5);
    EXPECT_EQ(rb->transform()->position(), Vector3::zero());
    // The platform's top is at y = 0.5, so a unit cube centred at 1 starts just touching it.
    Rigidbody* rider = MakeBody(tw, "Rider", {0, 1, 0});
    StepPhysics(tw, 30);
    for (int i = 1; i <= 25; ++i) {
        // Each target is 0.04 higher, which is 2 m/s. After 25 steps the platform is at 1, and the
        // rider's centre is one unit above that.
        rb->MovePosition({0, i * 0.04f, 0});
        StepPhysics(tw, 1);
    }
    EXPECT_NEAR(rb->transform()->position().y, 1.0f, 1e-4f);
    // The platform pushed its rider up with it.
    EXPECT_NEAR(rider->transform()->position().y, 2.0f, 0.05f);
}

TEST(PhysicsBodies, RestingBodiesFallAsleepAndWakeWhenTheirGroundMoves) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = MakeBody(tw, "Body", {0, 0.5f, 0});
    StepPhysics(tw, 200);
    EXPECT_TRUE(rb->IsSleeping());
    // The top of the ground drops from 0 to -2, so the sleeping body has to notice, fall and rest
    // at -1.5.
    ground->transform()->SetPosition({0, -2.5f, 0});
    StepPhysics(tw, 100);
    EXPECT_NEAR(rb->transform()->position().y, -1.5f, 0.02f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    // Put to sleep on purpose, so that the gravity change below meets a sleeping body.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Flipped gravity reaches a sleeping body too.
    Physics::SetGravity({0, 50, 0});
    // In 0.4 s an upward pull of 50 lifts the body by about 4, from -1.5 to above 2.
    StepPhysics(tw, 20);
    EXPECT_GT(rb->transform()->position().y, 2);
}

// Bad input is clamped or refused with a line naming the object, and the world stays usable.
TEST(PhysicsBodies, BadInputIsClampedOrRefusedAndLogged) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    // Masses of 0 and -3 and a box without any size are the bad values that have to be reported by
    // object name.
    Rigidbody* light = MakeBody(tw, "Weightless", {-2, 0.5f, 0}, Vector3::one(), 0);
    Rigidbody* negative = MakeBody(tw, "Negative", {2, 0.5f, 0}, Vector3::one(), -3);
    BoxCollider* flat = MakeBox(tw, "Flat", {0, 3, 0}, {0, 0, 0});
    flat->gameObject()->AddComponent<Rigidbody>();
    Rigidbody* rb = MakeBody(tw, "Victim", {0, 0.5f, 4});
    StepPhysics(tw, 2);
    EXPECT_TRUE(tw.log().Contains("'Weightless'", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("'Negative'", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("BoxCollider on 'Flat'", LogLevel::Warning));

    const float nan = std::nanf("");
    // Each of these calls gets a NaN. If one were accepted, it would spread into the position and
    // fail the finite checks below.
    rb->SetVelocity({nan, 0, 0});
    rb->AddForce({0, nan, 0});
    rb->AddExplosionForce(nan, Vector3::zero(), 5);
    rb->MovePosition({nan, nan, nan});
    EXPECT_TRUE(tw.log().Contains("Rigidbody on 'Victim': velocity", LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("Rigidbody on 'Victim': force", LogLevel::Error));
    // Writing to the transform goes around the Rigidbody calls above, so the invalid pose has to
    // be caught by a separate check.
    rb->transform()->SetPosition({nan, 0, 0});
    StepPhysics(tw, 60);
    EXPECT_TRUE(tw.log().Contains("Rigidbody on 'Victim': its transform was set to an invalid pose",
                                  LogLevel::Error));
    for (Rigidbody* b : {light, negative, rb}) {
        Vector3 p = b->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << b->name();
        EXPECT_NEAR(p.y, 0.5f, 0.05f) << b->name();
    }
    // Still a working world: a ray finds the ground.
    RaycastHit hit;
    // The ray goes down at z = -4, away from the bodies at z = 0 and z = 4, so the ground is the
    // first thing it can meet.
    EXPECT_TRUE(Physics::Raycast({0, 5, -4}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
}

// Drops twelve boxes of rising mass in a staggered pile and pushes some of them, so that many
// contacts affect the result. The world belongs to the call, which makes each run start fresh;
// positions are copied out because the bodies do not outlive it.
std::vector<Vector3> RunScenario() {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        Rigidbody* rb = MakeBody(tw, "B" + std::to_string(i),
                                 {(i % 4) * 0.7f, 1.0f + i * 1.1f, (i / 4) * 0.3f}, {1, 1, 1}, 1 + i * 0.25f);
        bodies.push_back(rb);
    }
    for (int step = 0; step < 150; ++step) {
        // Pushes bodies 0 to 4 at steps 0, 30, 60, 90 and 120. More steps would need more bodies,
        // since the index grows with them.
        if (step % 30 == 0) bodies[static_cast<size_t>(step / 30)]->AddForce({30, 900, 10});
        StepPhysics(tw, 1);
    }
    std::vector<Vector3> out;
    for (Rigidbody* rb : bodies) out.push_back(rb->transform()->position());
    return out;
}

TEST(PhysicsBodies, IdenticalRunsGiveBitIdenticalPositions) {
    std::vector<Vector3> a = RunScenario();
    std::vector<Vector3> b = RunScenario();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compares bits, because any tolerance would hide a small drift between the runs.
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(Vector3)), 0) << i << ": " << a[i] << " vs " << b[i];
    }
}

TEST(PhysicsBodies, FieldsAreRegisteredAndCopiedByInstantiate) {
    TestWorld tw;
    // Size and mass go in through MakeBody and the other values are set by hand; the copy has to
    // carry both sorts.
    Rigidbody* rb = MakeBody(tw, "Template", {0, 5, 0}, {2, 3, 4}, 7);
    rb->drag = 0.5f;
    rb->isKinematic = true;
    rb->constraints = RigidbodyConstraints::FreezeRotationY;
    auto* box = rb->GetComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->isTrigger = true;
    GameObject* copy = Instantiate(rb->gameObject());
    auto* rb2 = copy->GetComponent<Rigidbody>();
    auto* box2 = copy->GetComponent<BoxCollider>();
    ASSERT_TRUE(rb2 && box2);
    EXPECT_EQ(rb2->mass, 7);
    EXPECT_EQ(rb2->drag, 0.5f);
    EXPECT_TRUE(rb2->isKinematic);
    EXPECT_EQ(rb2->constraints, RigidbodyConstraints::FreezeRotationY);
    EXPECT_EQ(box2->size, Vector3(2, 3, 4));
    EXPECT_EQ(box2->center, Vector3(0, 1, 0));
    EXPECT_TRUE(box2->isTrigger);
    // Looks the types up by name, so a type that was never registered shows up here even if no
    // test creates it.
    for (const char* type : {"Rigidbody", "BoxCollider", "SphereCollider", "Rigidbody2D", "BoxCollider2D"})
        EXPECT_NE(TypeRegistry::Instance().Find(type), nullptr) << type;
    EXPECT_NE(TypeRegistry::Instance().Find("SphereCollider")->FindField("isTrigger"), nullptr);
}

}  // namespace
}  // namespace engine::testing
