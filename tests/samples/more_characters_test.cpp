// The side pusher, the rockets, the wingman and the wall runner.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "samples/rocket.h"
#include "samples/vertical_character.h"
#include "tests/samples/sample_world.h"
#include "world/camera_behavior.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

class RocketTest : public SampleRun {};

TEST_F(RocketTest, BothSideButtonsHeldCancelOut) {
    auto* mover = Character<LeftRightMove>("Mover", Vector3::zero(), Body::TwoD);
    Wake(mover);
    // Without gravity the mover does not fall during the twenty frames, and the buttons alone
    // decide its velocity.
    mover->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Begin();
    tw->PressButton("Left");
    tw->PressButton("Right");
    tw->StepFrames(10);
    EXPECT_NEAR(mover->GetComponent<Rigidbody2D>()->velocity().x, 0, 1e-5f);
    tw->ReleaseButton("Left");
    // Right was never released, so it takes effect again without a new press: the mover follows
    // what is held, not just the moment of pressing.
    tw->StepFrames(10);
    EXPECT_GT(mover->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_F(RocketTest, TheSpeedIsCappedInEveryDirection) {
    auto* rocket = Character<Rocket>("Rocket", Vector3::zero(), Body::ThreeD);
    Wake(rocket);
    Begin();
    // Falling, rising and sideways speeds of 20, 20 and 12 must each come down to 5 within a
    // single step. The body has no gravity, so nothing adds to the speed after the cap.
    for (const Vector3 v : {Vector3(0, -20, 0), Vector3(0, 20, 0), Vector3(12, 0, 0)}) {
        rocket->_rigidbodyInterface->SetVelocity(v);
        tw->Step(0.02);
        EXPECT_NEAR(rocket->_rigidbodyInterface->Velocity().Magnitude(), 5, 1e-3f);
    }
}

class CaveRacerTest : public SampleRun {
protected:
    // Builds Racer > Container > Rocket > Left and Right reactors. Character returns the racer on
    // an inactive object, so the four references are in place before Wake runs its start-up code.
    // The container is kept in a field because the rotation test reads its angles.
    CaveRacer* Racer() {
        auto* racer = Character<CaveRacer>("Racer", Vector3::zero(), Body::ThreeD);
        container = tw->Make("Container", racer->gameObject());
        rocket = tw->Make("Rocket", container);
        racer->RocketContainer = Ref<GameObject>(container);
        racer->ActualRocket = Ref<GameObject>(rocket);
        racer->ReactorLeft = Ref<ParticleSystem>(tw->Make("Left", rocket)->AddComponent<ParticleSystem>());
        racer->ReactorRight = Ref<ParticleSystem>(tw->Make("Right", rocket)->AddComponent<ParticleSystem>());
        Wake(racer);
        return racer;
    }
    GameObject* container = nullptr;
    GameObject* rocket = nullptr;
};

TEST_F(CaveRacerTest, TheFirstPressStartsTheRunAndBoostsAtOnce) {
    CaveRacer* racer = Racer();
    Begin();
    ASSERT_EQ(game->Status(), GameStatus::BeforeGameStart);
    // No step comes between the press and the next two checks, so the one call must both start the
    // run and switch the boost on.
    racer->MainActionStart();
    EXPECT_EQ(game->Status(), GameStatus::GameInProgress);
    EXPECT_TRUE(racer->_boosting);
    tw->Step();
    // The reactors change on the next frame, not in the press itself: size 2 while boosting and 1
    // after the release. One side is checked in each phase.
    EXPECT_FLOAT_EQ(racer->ReactorLeft->startSize, 2);
    racer->MainActionEnd();
    tw->Step();
    EXPECT_FLOAT_EQ(racer->ReactorRight->startSize, 1);
}

TEST_F(CaveRacerTest, PitchAndRollFollowTheClimb) {
    CaveRacer* racer = Racer();
    Begin();
    racer->_rigidbodyInterface->SetVelocity(Vector3::zero());
    tw->StepFrames(5);
    EXPECT_NEAR(racer->_horizontalRotationTarget, 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(container->transform()->rotation(), Quaternion::identity()), 0, 1e-3f);
    // Climbing at 3: the roll eases to 9 degrees and the pitch to about 9.09.
    for (int i = 0; i < 600; ++i) {
        // The velocity is set again before every step, so the climb stays at 3 whatever the step
        // does to it. The 600 steps give the easing ten seconds to settle.
        racer->_rigidbodyInterface->SetVelocity(Vector3(0, 3, 0));
        tw->Step();
    }
    EXPECT_NEAR(racer->_horizontalRotationTarget, 9, 1e-3f);
    EXPECT_NEAR(racer->_newAngle.x, 9, 0.05f);
    // The 0.05 tolerance is tighter than the 0.09 between the two angles, so a container showing
    // plain 9 would fail here.
    EXPECT_NEAR(container->transform()->eulerAngles().z, 9.09f, 0.05f);
}

TEST_F(CaveRacerTest, ContactsDuringARollAreIgnoredButThoseInItsWaitStackUp) {
    CaveRacer* racer = Racer();
    Begin();
    // A contact starts a routine that waits about a second before it rolls. With contacts at 0 and
    // 0.5 s, the check at 1.1 s finds the first routine rolling and the second still waiting.
    racer->TriggerEnter(nullptr);
    tw->RunFor(0.5);
    racer->TriggerEnter(nullptr);  // still waiting: a second roll routine
    tw->RunFor(0.6);
    EXPECT_TRUE(racer->_barrelRolling);
    // Had this contact at 1.1 s counted, its routine would last until about 4.4 s, beyond the
    // final check.
    racer->TriggerEnter(nullptr);  // rolling: ignored
    EXPECT_EQ(racer->_horizontalRotationTarget >= 0, true);
    // The first routine ends 3.3 s after the first contact; the second sets the flag again.
    tw->RunUntil([&] { return !racer->_barrelRolling; }, 3.0);
    tw->Step();
    EXPECT_TRUE(racer->_barrelRolling);
    // The second routine began half a second after the first, so it ends near 3.8 s; this run
    // reaches about 3.9 s.
    tw->RunFor(0.6);
    EXPECT_FALSE(racer->_barrelRolling);
}

TEST_F(CaveRacerTest, DyingLeavesAnExplosionAndShakesTheCamera) {
    GameObject* cameraObject = tw->Make("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The object sleeps while its parts are added, so CameraBehavior wakes with the tag and the
    // Camera already there.
    cameraObject->SetActive(false);
    cameraObject->AddComponent<Camera>();
    auto* follow = cameraObject->AddComponent<CameraBehavior>();
    cameraObject->SetActive(true);
    CaveRacer* racer = Racer();
    racer->Explosion = Ref<GameObject>(tw->world().CreateAssetObject("RacerBoom"));
    // Three different values show which part goes where: x is the intensity, y the duration and z
    // the decay. Equal values would hide a mix-up.
    racer->DeathShakeVector = Vector3(2, 3, 4);
    Begin();
    racer->Die();  // no sound manager and no clip: no sound, no error
    EXPECT_FLOAT_EQ(follow->_shakeIntensity, 2);
    EXPECT_FLOAT_EQ(follow->_shakeDuration, 3);
    EXPECT_FLOAT_EQ(follow->_shakeDecay, 4);
    tw->Step();
    EXPECT_TRUE(GameObject::Find("RacerBoom(Clone)"));
    EXPECT_FALSE(GameObject::Find("Racer"));
}

TEST_F(CaveRacerTest, AWingmanHoversForTheLeaderAndLeavesAfterTheStart) {
    CaveRacer* racer = Racer();
    auto* wingman = Make<CaveRacerSquaddie>("Wingman", Vector3(0, 0, 2));
    // Only 0.05 away from where the wingman stands. The wingman is active from the start, so this
    // has to be set before Begin runs its first frame.
    wingman->HidingPlace = Vector3(0, 0, 2.05f);  // already there
    Begin();
    ASSERT_TRUE(Listed(racer));
    // The leader is not looked up at once; a little over a second is enough for the wingman to
    // have taken the listed racer as its target.
    tw->RunFor(1.1);
    EXPECT_EQ(wingman->_target.get(), racer);
    const Vector3 before = wingman->transform()->position();
    tw->StepFrames(10);
    EXPECT_NE(wingman->transform()->position(), before);  // hovering
    StartRun();
    tw->RunFor(5.2);
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

TEST_F(CaveRacerTest, AWingmanWithoutALeaderStaysPut) {
    auto* wingman = Make<CaveRacerSquaddie>("Wingman", Vector3(0, 0, 2));
    Begin();
    tw->RunFor(1.1);
    EXPECT_FALSE(wingman->_target);
    // An exact comparison: without a target the wingman must not even hover, unlike in the test
    // above.
    EXPECT_EQ(wingman->transform()->position(), Vector3(0, 0, 2));
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

class VerticalTest : public SampleRun {
protected:
    // The sprite renderer goes on before Wake, so the runner finds it when it starts.
    VerticalCharacter* Runner(Vector3 at) {
        auto* runner = Character<VerticalCharacter>("Runner", at, Body::TwoD);
        runner->gameObject()->AddComponent<SpriteRenderer>();
        Wake(runner);
        return runner;
    }
    // Makes an unscaled box without a body of its own, so it stays where it is put. The layer is
    // set by name, and the tests use it to make a block a floor, a wall or a plain platform.
    GameObject* Block(const std::string& name, Vector3 at, Vector2 size, const char* layer) {
        GameObject* g = tw->Make(name);
        g->SetLayer(LayerMask::NameToLayer(layer));
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider2D>()->size = size;
        return g;
    }
};

TEST_F(VerticalTest, BeforeAnyPressItDoesNotPushShowsFlippedAndJumpsStraightUp) {
    VerticalCharacter* runner = Runner(Vector3(0, 0.6f, 0));
    // The top of the floor is at 0.2 / 2 = 0.1, just under the runner placed at 0.6.
    Block("Floor", Vector3(0, 0, 0), Vector2(20, 0.2f), "Ground");
    Begin();
    StartRun();
    tw->StepFrames(30);
    EXPECT_NEAR(runner->_rigidbodyInterface->Velocity().x, 0, 1e-4f);
    EXPECT_TRUE(runner->GetComponent<SpriteRenderer>()->flipX);
    runner->MainActionStart();
    tw->Step(0.02);  // a 2D body takes the push as an impulse at its next step
    EXPECT_NEAR(runner->_rigidbodyInterface->Velocity().x, 0, 1e-4f);
    EXPECT_GT(runner->_rigidbodyInterface->Velocity().y, 0);
    runner->RightStart();
    tw->Step();
    EXPECT_FALSE(runner->GetComponent<SpriteRenderer>()->flipX);
}

TEST_F(VerticalTest, AWallInTheAirKicksItAwayWhateverItsJumpsLeft) {
    VerticalCharacter* runner = Runner(Vector3(0, 5, 0));
    // The wall's right face is at -0.75 + 0.25 = -0.5, and it spans y from 3 to 7, so the runner
    // touches it with its left side while in the air.
    Block("Wall", Vector3(-0.75f, 5, 0), Vector2(0.5f, 4), "Wall");
    Begin();
    StartRun();
    // With no jumps left and none allowed to refill the count, the push can come only from the
    // wall.
    runner->_numberOfJumpsLeft = 0;
    runner->NumberOfJumpsAllowed = 0;
    tw->Step();
    ASSERT_TRUE(runner->_collidingLeft);
    EXPECT_TRUE(runner->_wallsliding);
    runner->MainActionStart();
    // The wall is on the left, so the kick turns the runner to 1, to the right.
    EXPECT_EQ(runner->_direction, 1);
    tw->Step(0.02);
    EXPECT_GT(runner->_rigidbodyInterface->Velocity().x, 0);
}

TEST_F(VerticalTest, ItLandsOnlyWhenComingDownOntoThePlatform) {
    VerticalCharacter* runner = Runner(Vector3(0, 3, 0));
    GameObject* platform = Block("Platform", Vector3(0, 0, 0), Vector2(4, 0.5f), "Default");
    Begin();
    StartRun();
    // The contact is reported by hand, so the test picks the speed and height at that moment.
    // Moving up at 2 must not count as a landing.
    runner->_rigidbodyInterface->SetVelocity(Vector3(0, 2, 0));
    runner->CollisionEnter(platform);  // rising
    EXPECT_FALSE(runner->_verticalGrounded);
    runner->_rigidbodyInterface->SetVelocity(Vector3::zero());
    runner->transform()->SetPosition(Vector3(0, -1, 0));  // below the top
    // Hands the moved transform to the physics before the contact is judged; otherwise the
    // collider could still be at the old height, above the platform's top at 0.25.
    Physics2D::SyncTransforms();
    runner->CollisionEnter(platform);
    EXPECT_FALSE(runner->_verticalGrounded);
    // Falling onto it: lands and rides it.
    runner->transform()->SetPosition(Vector3(0, 3, 0));
    tw->RunUntil([&] { return runner->_verticalGrounded; }, 2.0);
    ASSERT_TRUE(runner->_verticalGrounded);
    // Riding is done by parenting: as a child of the platform the runner moves along with it, and
    // the jump below has to undo that.
    EXPECT_EQ(runner->transform()->parent(), platform->transform());
    runner->MainActionStart();
    EXPECT_EQ(runner->transform()->parent(), nullptr);
    EXPECT_FALSE(runner->_verticalGrounded);
}

}  // namespace
