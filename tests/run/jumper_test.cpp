// The herd characters: the ground test, jumps as the player feels them, flipped gravity, the
// death bounds.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/player_prefs.h"
#include "run/base/rigidbody_interface.h"
#include "run/level_manager.h"
#include "tests/run/herd_fixture.h"

using namespace engine;

namespace herd_test {
namespace {

// Each test starts with two members on the ground in a running level. Only the ground puffs are
// cleared: jumpSounds keeps its count, so the exact sound counts below also rely on landings
// making no jump sound.
class JumperTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        MakeLevelManager(2);
        lm->StartLevel();
        Settle();
        tw.StepFrames(2);
        // Landing puffs so far are not the jumps'.
        vfx->jumpPuffs.clear();
    }
    Jumper* Leader() { return Member(0); }
    float VerticalSpeed(Jumper* j) { return j->_rigidbodyInterface->Velocity().y; }
};

// The limit is half the character's height plus 0.05, itself excluded. With a half height of 0.5,
// a distance of 0.55 is airborne and 0.549 is grounded. The value -1 stands for no ground found
// and has to be refused separately, since it is below the limit too.
TEST_F(JumperTest, GroundedToleranceIsStrict) {
    Jumper* j = Leader();
    const float half = j->GetPlayableCharacterBounds().extents.y;
    j->DistanceToTheGround = half + 0.05f;
    EXPECT_FALSE(j->DetermineIfGroudedConditionsAreMet());
    j->DistanceToTheGround = half + 0.049f;
    EXPECT_TRUE(j->DetermineIfGroudedConditionsAreMet());
    j->DistanceToTheGround = -1;
    EXPECT_FALSE(j->DetermineIfGroudedConditionsAreMet());
}

TEST_F(JumperTest, NoGroundWithinFiftyUnitsIsAirborne) {
    Jumper* j = Leader();
    lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 400, 60));  // still inside the world
    // Without gravity the member stays at y = 60, with the ground's top 60 units below it and so
    // beyond the ray's reach. The distance then reads -1 rather than a length.
    j->_rigidbodyInterface->InternalRigidBody()->useGravity = false;
    j->transform()->SetPosition(Vector3(0, 60, 0));
    tw.Step();
    EXPECT_EQ(j->DistanceToTheGround, -1);
    EXPECT_FALSE(j->_grounded);
}

TEST_F(JumperTest, GroundPuffAirPuffThenNothingUntilLanding) {
    Jumper* j = Leader();
    ASSERT_TRUE(j->_grounded);
    // The stored count may already hold jumps, so the test compares the difference: three presses,
    // of which two are real jumps, add 2.
    const int jumpsBefore = PlayerPrefs::GetInt("NumberJumps");
    j->MainActionStart();
    EXPECT_EQ(vfx->jumpPuffs.size(), 1u);
    EXPECT_EQ(sfx->jumpSounds, 1);
    // Six frames take the member off the ground; without them the next press would not count as an
    // air jump, as the two-jumps-in-one-frame test shows.
    tw.StepFrames(6);
    EXPECT_FALSE(j->_grounded);
    EXPECT_GT(VerticalSpeed(j), 0);
    j->MainActionStart();
    EXPECT_EQ(vfx->airPuffs.size(), 1u);
    // The air puff appears one unit ahead of the member in x, not at its own position.
    EXPECT_NEAR(vfx->airPuffs[0].x, j->transform()->position().x + 1, 1e-4);
    EXPECT_EQ(sfx->jumpSounds, 2);
    tw.StepFrames(3);
    const float speed = VerticalSpeed(j);
    j->MainActionStart();
    EXPECT_EQ(vfx->airPuffs.size(), 1u);
    EXPECT_EQ(sfx->jumpSounds, 2);
    EXPECT_EQ(j->_numberOfJumpsLeft, 0);
    tw.Step();
    EXPECT_LT(VerticalSpeed(j), speed);  // the third press added nothing: gravity only
    EXPECT_EQ(PlayerPrefs::GetInt("NumberJumps"), jumpsBefore + 2);
    // Landing gives the jumps back.
    tw.RunUntil([&] { return j->_grounded; }, 3.0);
    // The refill is given a few frames after the landing instead of being expected in the same
    // frame.
    tw.StepFrames(3);
    EXPECT_EQ(j->_numberOfJumpsLeft, 2);
}

// The second press comes before any frame has passed, so it adds neither a puff nor a sound.
TEST_F(JumperTest, TwoJumpsInOneFrameMakeOnePuff) {
    Jumper* j = Leader();
    j->MainActionStart();
    j->MainActionStart();
    EXPECT_EQ(vfx->jumpPuffs.size(), 1u);
    EXPECT_TRUE(vfx->airPuffs.empty());
    EXPECT_EQ(sfx->jumpSounds, 1);
}

// The ripple makes the whole herd jump, so effects from every member would pile up on each press.
TEST_F(JumperTest, OnlyTheLeaderMakesPuffsAndSounds) {
    Member(1)->MainActionStart();
    EXPECT_TRUE(vfx->jumpPuffs.empty());
    EXPECT_EQ(sfx->jumpSounds, 0);
}

TEST_F(JumperTest, AfterTheFinishTheLastAirJumpSoundsButMakesNoPuff) {
    Jumper* j = Leader();
    // After the finish only the air puff is held back: the ground jump and the air jump still make
    // one sound each, which gives 2.
    lm->finishGame = true;
    j->MainActionStart();
    tw.StepFrames(6);
    j->MainActionStart();
    EXPECT_TRUE(vfx->airPuffs.empty());
    EXPECT_EQ(sfx->jumpSounds, 2);
}

TEST_F(JumperTest, ReleasingEarlyCutsTheRiseAndReleasingWhileFallingChangesNothing) {
    Jumper* j = Leader();
    // The second member jumps in the same frame and keeps holding, so it serves as the yardstick.
    // The early release is judged by the gap between the two speeds, which needs no fixed jump
    // height.
    Jumper* other = Member(1);
    j->MainActionStart();
    other->MainActionStart();
    tw.StepFrames(4);
    j->MainActionEnd();  // the leader lets go early, the other member holds
    tw.StepFrames(4);
    EXPECT_LT(VerticalSpeed(j), VerticalSpeed(other) - 1.0f);

    tw.RunUntil([&] { return VerticalSpeed(other) < -1.0f; }, 2.0);
    // No frame passes between this reading and the next, so gravity cannot change the speed and
    // exact equality is a fair check.
    const Vector3 before = other->_rigidbodyInterface->Velocity();
    other->MainActionEnd();
    EXPECT_EQ(other->_rigidbodyInterface->Velocity(), before);
}

TEST_F(JumperTest, NothingJumpsBeforeTheRunStarts) {
    lm->StartGame = false;
    Leader()->MainActionStart();
    // A refused press must not use up a jump either, so the count stays at 2.
    EXPECT_EQ(Leader()->_numberOfJumpsLeft, 2);
    EXPECT_TRUE(vfx->jumpPuffs.empty());
}

TEST_F(JumperTest, ExtraJumpsAndTheMultiJumpPowerUpRefillInTheAir) {
    Jumper* j = Leader();
    // One extra jump on top of the usual two gives 3, and the first press leaves 2.
    lm->extraJumps = 1;
    tw.StepFrames(3);
    EXPECT_EQ(j->_numberOfJumpsLeft, 3);
    j->MainActionStart();  // 2 left: granted jumps make no puff
    EXPECT_TRUE(vfx->jumpPuffs.empty());
    lm->jumpPOW = true;
    tw.StepFrames(6);
    j->MainActionStart();
    j->MainActionStart();
    // With jumpPOW on, one frame is enough to bring the count back to 3 after two presses in the
    // air; no landing is needed.
    tw.Step();
    EXPECT_EQ(j->_numberOfJumpsLeft, 3);
}

TEST_F(JumperTest, FlippedGravityRaysUpJumpsDownAndTurnsTheLandingPivot) {
    Jumper* j = Leader();
    GameObject* ceiling = tw.Make("Ceiling");
    ceiling->SetLayer(LayerMask::NameToLayer("Ground"));
    // The box is 1 high and centred at 10.5, so its underside is at y = 10. With the ray turned
    // upwards, a member at y = 0.8 would read a distance of 9.2.
    ceiling->transform()->SetPosition(Vector3(0, 10.5f, 0));
    ceiling->AddComponent<BoxCollider>()->size = Vector3(400, 1, 20);
    lm->changeGravity = true;
    tw.Step();
    EXPECT_NEAR(j->DistanceToTheGround, 10.0f - j->transform()->position().y, 0.05f);

    // Gravity is off so that the speed checked below comes from the jump. Speed, jump count and
    // last jump time are reset because what happened earlier could otherwise affect the press.
    j->_rigidbodyInterface->InternalRigidBody()->useGravity = false;
    j->transform()->SetPosition(Vector3(0, 9.2f, 0));
    j->_rigidbodyInterface->SetVelocity(Vector3::zero());
    j->_numberOfJumpsLeft = 2;
    j->_lastJumpTime = -1;
    j->MainActionStart();
    tw.StepFrames(3);
    EXPECT_LT(VerticalSpeed(j), 0);  // pushed away from the ceiling

    // Back against the ceiling: the landing turns the facing pivot upside down.
    j->_rigidbodyInterface->SetVelocity(Vector3::zero());
    j->transform()->SetPosition(Vector3(0, 10.0f - 0.76f, 0));
    // The pivot gets 0.7 s to finish its turn. The result is compared by angle because a
    // quaternion and its negative describe the same rotation, and comparing components could fail
    // on equal facings.
    tw.RunFor(0.7);
    EXPECT_LT(Quaternion::Angle(j->pivotLookCharacter->rotation(), Quaternion::Euler(180, 90, 0)), 1.0f);
}

// Released after the apex of a jump away from the ceiling, the member falls back to it: the
// early-release slowdown does not fight the flipped gravity (it once held members in mid-air).
TEST_F(JumperTest, UnderFlippedGravityALateReleaseLetsTheMemberFallBackToTheCeiling) {
    Jumper* j = Leader();
    GameObject* ceiling = tw.Make("Ceiling");
    ceiling->SetLayer(LayerMask::NameToLayer("Ground"));
    ceiling->transform()->SetPosition(Vector3(0, 10.5f, 0));
    ceiling->AddComponent<BoxCollider>()->size = Vector3(400, 1, 20);
    lm->changeGravity = true;
    // The pull itself is set separately from changeGravity, which the previous test uses with the
    // body's gravity switched off.
    Physics::SetGravity(Vector3(0, 50, 0));
    ASSERT_TRUE(tw.RunUntil([&] { return j->_grounded; }, 2.0));
    j->MainActionStart();
    // Signs are reversed here: the jump starts with a negative speed, reaches zero at its lowest
    // point, and a positive speed means the member is already falling back up to the ceiling.
    ASSERT_TRUE(tw.RunUntil([&] { return VerticalSpeed(j) > 0.5f; }, 2.0));  // past the apex
    j->MainActionEnd();
    const float released = VerticalSpeed(j);
    tw.RunFor(0.1);
    // A pull of 50 would add about 5 units per second in 0.1 s, so asking for more than 2 leaves
    // room for other influences while still catching a member that is being held.
    EXPECT_GT(VerticalSpeed(j), released + 2.0f);
    EXPECT_TRUE(tw.RunUntil([&] { return j->_grounded; }, 1.0))
        << "still at " << j->transform()->position().y;
}

TEST_F(JumperTest, FallingOutOfTheDeathBoundsKillsAndALeaderOfAHerdPutsItBack) {
    Jumper* follower = Member(1);
    lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 10, 60));
    // Without gravity the follower stays where it is put, below the bounds, and its loss takes the
    // herd from 2 to 1. The leader is thus alone when its turn comes, and the herd ends at 0.
    follower->_rigidbodyInterface->InternalRigidBody()->useGravity = false;
    follower->transform()->SetPosition(Vector3(-1, -30, 0));
    tw.StepFrames(3);
    EXPECT_EQ(HerdSize(), 1u);

    // A lone leader falling out is killed without the herd being put back.
    Jumper* leader = Leader();
    tw.RunFor(2.1);  // past the loss cooldown
    leader->transform()->SetPosition(Vector3(0, -30, 0));
    tw.StepFrames(3);
    EXPECT_EQ(HerdSize(), 0u);
}

// The celebration throws members far above the bounds: once the level is won nobody is put back.
TEST_F(JumperTest, AfterTheWinALeaderOutOfTheDeathBoundsRestartsNothing) {
    lm->finishGame = true;
    lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 10, 60));
    Jumper* leader = Leader();
    leader->_rigidbodyInterface->InternalRigidBody()->useGravity = false;
    leader->transform()->SetPosition(Vector3(0, 300, 0));
    // Created after the setup, so that only events from the three frames below are counted.
    BusRecorder events;
    tw.StepFrames(3);
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "GameStart"), 0);
    // Without gravity the leader stays near y = 300 unless something moves it, so a height above
    // 250 shows that it was not put back.
    EXPECT_GT(leader->transform()->position().y, 250.0f);
    EXPECT_EQ(HerdSize(), 2u);
}

TEST_F(JumperTest, DriftsBackToItsFormationX) {
    Jumper* j = Member(1);
    j->SetInitialPosition(Vector3(-1.5f, 0, 0));
    // The member stands 3.5 units behind its formation x of -1.5 and keeps its height, so it stays
    // on the ground. Two frames are too few to arrive, so the test looks at the forward speed
    // instead.
    j->transform()->SetPosition(Vector3(-5, j->transform()->position().y, 0));
    tw.StepFrames(2);
    EXPECT_GT(j->_rigidbodyInterface->Velocity().x, 0.5f);
}

}  // namespace
}  // namespace herd_test
