// The free movers, the flappers and the dragon.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "samples/flappy.h"
#include "samples/free_left_to_right_movement.h"
#include "tests/samples/sample_world.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

class FreeMoverTest : public SampleRun {};

TEST_F(FreeMoverTest, ALaterPressWinsAndReleasesOnlyClearTheirOwnSide) {
    auto* mover = Character<FreeLeftToRightMovement>("Mover", Vector3::zero(), Body::None);
    mover->MovementInertia = 0;
    Wake(mover);
    Begin();
    ASSERT_TRUE(Listed(mover));
    auto x = [&] { return mover->transform()->position().x; };

    tw->PressButton("Right");
    tw->Step();
    const float afterRight = x();
    // Speed 5 for one frame of 1/60 s is about 0.083.
    EXPECT_NEAR(afterRight, 5.0f / 60, 1e-4f);  // inertia 0: the same frame already moves
    tw->PressButton("Left");
    tw->StepFrames(10);
    EXPECT_LT(x(), afterRight);  // right is still held, but left zeroed it
    // Letting go of right must not stop the leftward move, as left was pressed later and is still
    // held.
    tw->ReleaseButton("Right");
    const float before = x();
    tw->Step();
    EXPECT_LT(x(), before);  // still moving left
    tw->ReleaseButton("Left");
    tw->Step();
    const float stopped = x();
    tw->StepFrames(5);
    EXPECT_FLOAT_EQ(x(), stopped);
}

TEST_F(FreeMoverTest, AMoverOutsideTheBoundsIsPulledToTheNearerOne) {
    level->DeathBounds = Bounds(Vector3::zero(), Vector3(40, 40, 40));  // x in [-20, 20], margin 10
    auto* mover = Character<FreeLeftToRightMovement>("Mover", Vector3(50, 0, 0), Body::None);
    Wake(mover);
    Begin();
    tw->Step();
    // The limit is 20 - 10 = 10. The mover gets from 50 to 10 within two steps, so it is placed
    // there rather than eased.
    EXPECT_FLOAT_EQ(mover->transform()->position().x, 10);
}

TEST_F(FreeMoverTest, AnAlbatrossOnTheVerticalAxisShowsItsMovementOnlyInTheRoll) {
    auto* bird = Character<AlbatrossController>("Albatross", Vector3(0, 5, 0), Body::None);
    bird->MovementAxis = PossibleMovementAxis::Y;
    GameObject* body = tw->Make("Body", bird->gameObject());
    // The roll is applied to this child, while the bird's own transform carries the bobbing; that
    // is why the two are checked on different objects.
    bird->AlbatrossBody = Ref<GameObject>(body);
    Wake(bird);
    Begin();
    bird->RightStart();
    tw->StepFrames(20);
    const float t = Time::time();
    // Height is only the sine around the starting 5, between 4 and 6, although right is held. The
    // random phase is read back from the bird, which makes the expected value exact.
    EXPECT_NEAR(bird->transform()->position().y, 5 + std::sin(2 * (t + bird->_randomVariation)), 1e-3f);
    // Euler angles are read back between 0 and 360, so a roll of -45 times the movement shows as
    // 360 minus it: a movement of 0.5 gives 337.5.
    EXPECT_NEAR(body->transform()->localEulerAngles().z, 360 - 45 * bird->_currentMovement, 1e-2f);
}

// An animator with the parameters a flapper drives.
std::unique_ptr<AnimatorController> FlapperController() {
    auto controller = std::make_unique<AnimatorController>();
    for (const char* name : {"Jumping", "Grounded"}) {
        AnimatorControllerParameter p;
        p.name = name;
        p.type = AnimatorControllerParameterType::Bool;
        controller->parameters.push_back(p);
    }
    // One layer with a single state and no transitions: the parameters can be set and read, but no
    // state change depends on them.
    AnimatorLayerDef layer;
    layer.name = "Base";
    AnimatorStateDef idle;
    idle.name = "Idle";
    layer.states.push_back(idle);
    controller->layers.push_back(layer);
    return controller;
}

class FlappyTest : public SampleRun {
protected:
    // Call it once per test: a second call would replace the controller and free the one the first
    // animator still refers to.
    Flappy* MakeFlappy() {
        auto* flappy = Character<Flappy>("Flappy", Vector3(0, 10, 0), Body::TwoD);
        flappy->FlapForce = Vector3(0, 7, 0);
        flappy->CooldownBetweenFlaps = 0.5f;
        animator = flappy->gameObject()->AddComponent<Animator>();
        controller = FlapperController();
        // The animator gets a reference to a controller that the fixture owns. TearDown destroys
        // the world before the fixture's members go, so the controller outlives the animator.
        animator->SetController(Ref<AnimatorController>(controller.get()));
        Wake(flappy);
        return flappy;
    }
    Animator* animator = nullptr;
    std::unique_ptr<AnimatorController> controller;
};

TEST_F(FlappyTest, HoldsStillUntilTheGameStartsThenFlapsWithACooldown) {
    Flappy* flappy = MakeFlappy();
    Begin();
    auto* body = flappy->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic());
    flappy->MainActionStart();  // before the run: ignored
    EXPECT_FALSE(flappy->_jumping);
    StartRun();
    EXPECT_FALSE(body->isKinematic());

    tw->RunFor(1.0);
    flappy->MainActionStart();
    EXPECT_TRUE(flappy->_jumping);
    // The velocity is exactly 7 after a second of falling and with no step in between, so a flap
    // replaces the fall speed instead of adding to it.
    EXPECT_FLOAT_EQ(body->velocity().y, 7);
    // The animator sees the flap on the next frame step: the flapper's animator operation
    // overrides the character base's.
    tw->Step();
    EXPECT_TRUE(animator->GetBool("Jumping")) << tw->log().Dump();
    // The step that passes the flap to the animator also clears the flag, so the animator's
    // "Jumping" lasts a single frame.
    EXPECT_FALSE(flappy->_jumping);
    tw->Step();
    EXPECT_FALSE(animator->GetBool("Jumping"));

    // The cooldown counts from the last accepted flap. The refused press at 0.2 s must not restart
    // it, so a press 0.5 s after this time is accepted although only 0.3 s have passed since the
    // refused one.
    const float first = flappy->_lastFlapTime;
    tw->RunFor(0.2);
    flappy->MainActionStart();  // inside the cooldown
    EXPECT_FLOAT_EQ(flappy->_lastFlapTime, first);
    // Exactly at the cooldown: accepted.
    tw->RunUntil([&] { return Time::time() - first >= 0.5f - 1e-5f; }, 1.0, 0.5 - (Time::time() - first));
    flappy->MainActionStart();
    EXPECT_GT(flappy->_lastFlapTime, first);
}

TEST_F(FlappyTest, ADragonWithoutAHerdStillGetsItsImmunityAndExplodesOnTheGround) {
    GameObject* explosion = tw->world().CreateAssetObject("DragonBoom");
    auto* dragon = Character<Dragon>("Dragon", Vector3(0, 10, 0), Body::TwoD);
    dragon->Explosion = Ref<GameObject>(explosion);
    // The dragon starts before the level manager lists anybody: the leader is missing.
    dragon->gameObject()->transform()->SetSiblingIndex(0);
    Wake(dragon);
    auto* box = dragon->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->enabled());
    Begin();
    // Immunity means the dragon's own collider is off, from its first frame until some time before
    // 3.6 s.
    EXPECT_FALSE(box->enabled());
    tw->RunFor(3.6);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();

    dragon->_grounded = true;  // as the ground test finds it
    dragon->DistanceToTheGround = 0;
    // Kinematic stops the fall, and calling Update by hand makes the dragon act on the forced
    // ground values at once.
    dragon->_rigidbodyInterface->IsKinematic(true);
    dragon->Update();
    tw->StepFrames(3);
    EXPECT_TRUE(GameObject::Find("DragonBoom(Clone)"));
    EXPECT_FALSE(GameObject::Find("Dragon"));
}

TEST_F(FlappyTest, ADragonFlickersTheLeader) {
    auto* leader = Character<Flappy>("Leader", Vector3::zero(), Body::TwoD);
    auto* sprite = leader->gameObject()->AddComponent<SpriteRenderer>();
    // A colour other than white, so the last check can tell the original colour from the flicker's
    // white.
    sprite->color = Color(0.2f, 0.4f, 0.6f, 1);
    Wake(leader);
    Begin();
    ASSERT_EQ(level->CurrentPlayableCharacters.front().get(), leader);
    // The dragon is made only after Begin, when the level already lists the leader it is to
    // flicker.
    auto* dragon = Character<Dragon>("Dragon", Vector3(0, 10, 0), Body::TwoD);
    Wake(dragon);
    tw->Step();
    EXPECT_EQ(sprite->material()->color(), Color(1, 1, 1, 0.5f));
    tw->RunFor(3.7);
    EXPECT_EQ(sprite->material()->color(), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
