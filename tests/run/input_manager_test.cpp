// Input: the jump ripple from the leader outwards, and the presses in the game-over states.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "run/game_manager.h"
#include "run/input_manager.h"
#include "run/level_manager.h"
#include "tests/run/herd_fixture.h"

using namespace engine;

namespace herd_test {
namespace {

// Counts the level manager's game-over and life-lost actions instead of leaving the scene.
class CountingLevelManager : public LevelManager {
public:
    void GameOverAction() override { ++gameOvers; }
    void LifeLostAction() override { ++lifeLosts; }
    int gameOvers = 0;
    int lifeLosts = 0;
};

// The herd size differs from test to test, so SetUp stops short of the level manager. Each test
// calls BuildHerd before it touches a member, because lm is null until then.
class InputRippleTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        input = tw.Make("InputManager")->AddComponent<InputManager>();
    }
    // StartLevel comes before the presses because members refuse to jump until the run has
    // started.
    void BuildHerd(int players) {
        MakeLevelManager(players);
        lm->StartLevel();
        Settle();
    }
    // The game time at which member i last jumped, or -1.
    float JumpTime(size_t i) { return Member(i)->numberJumps > 0 ? Member(i)->_lastJumpTime : -1; }

    InputManager* input = nullptr;
};

TEST_F(InputRippleTest, AMemberThreeUnitsAwayJumpsAFewHundredthsAfterTheLeader) {
    BuildHerd(2);
    Jumper* follower = Member(1);
    follower->transform()->SetPosition(Member(0)->transform()->position() - Vector3(3, 0, 0));
    // One-millisecond frames make the jump times fine enough to measure. For 3 units the delay
    // must lie between 0.033 and 0.045 s, or 0.011 to 0.015 s per unit, and the 0.0015 s of slack
    // on either side is one and a half frames.
    tw.frameTime = 0.001;
    tw.PressButton("MainAction");
    tw.Step();
    const float leaderTime = JumpTime(0);
    ASSERT_GE(leaderTime, 0);
    // JumpTime gives -1 for a member that has not jumped, so this shows that the follower did not
    // act in the leader's frame.
    EXPECT_LT(JumpTime(1), 0);
    tw.RunUntil([&] { return JumpTime(1) >= 0; }, 0.2);
    const float delay = JumpTime(1) - leaderTime;
    EXPECT_GE(delay, 0.033f - 0.0015f);
    EXPECT_LE(delay, 0.045f + 0.0015f);
}

TEST_F(InputRippleTest, AHerdOfOneJumpsAtOnceAndStartsNoRoutine) {
    BuildHerd(1);
    // Counted just before the press, so that routines already alive do not matter. A lone leader
    // must leave the count unchanged.
    const size_t before = tw.world().routines().LiveCount();
    input->MainActionButtonDown();
    EXPECT_EQ(Member(0)->numberJumps, 1);
    EXPECT_EQ(tw.world().routines().LiveCount(), before + 0);
}

TEST_F(InputRippleTest, AMemberAtTheLeadersPlaceActsOnTheNextFrame) {
    BuildHerd(2);
    Member(1)->transform()->SetPosition(Member(0)->transform()->position());
    input->MainActionButtonDown();
    // Even at distance zero the follower's press is deferred: its count is still 0 right after the
    // call and becomes 1 with the next frame.
    EXPECT_EQ(Member(1)->numberJumps, 0);
    tw.Step();
    EXPECT_EQ(Member(1)->numberJumps, 1);
}

TEST_F(InputRippleTest, ARemovedMemberLeavesTheDelayedPressToWhoeverHoldsItsIndex) {
    BuildHerd(3);
    // At the rate of the three-unit test, 8 units would mean a delay of 0.088 to 0.12 s. The
    // removal below therefore comes before the member's turn, and the 0.2 s run lasts past it, so
    // the delayed press meets an index outside the herd.
    Member(2)->transform()->SetPosition(Member(0)->transform()->position() - Vector3(8, 0, 0));
    input->MainActionButtonDown();
    lm->CurrentPlayableCharacters.pop_back();  // index 2 is gone before its turn
    tw.RunFor(0.2);
    EXPECT_EQ(HerdSize(), 2u);
}

TEST_F(InputRippleTest, TheRippleStretchesInSlowMotion) {
    BuildHerd(2);
    Member(1)->transform()->SetPosition(Member(0)->transform()->position() - Vector3(3, 0, 0));
    // The delay counts in game time. At a scale of 0.25, the first 0.1 s is 0.025 s of game time,
    // below the 0.033 s minimum for 3 units; after 0.2 s it is 0.05 s, above the 0.045 s maximum.
    Time::SetTimeScale(0.25f);
    tw.frameTime = 0.002;
    input->MainActionButtonDown();
    tw.RunFor(0.1);  // 0.025 s of game time: too early
    EXPECT_EQ(Member(1)->numberJumps, 0);
    tw.RunFor(0.1);
    EXPECT_EQ(Member(1)->numberJumps, 1);
}

// Puts a CountingLevelManager in place of the plain one that MakeLevelManager would add, so the
// setup is repeated here. Storing it in lm as well keeps Member and the other fixture helpers
// working.
class InputStatesTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        input = tw.Make("InputManager")->AddComponent<InputManager>();
        startingPosition = tw.Make("StartingPosition");
        startingPosition->transform()->SetPosition(Vector3(0, 0.8f, 0));
        level = tw.Make("LevelManager")->AddComponent<CountingLevelManager>();
        level->StartingPosition = Ref<GameObject>(startingPosition);
        level->PlayersToInstantiate = 2;
        level->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 60, 60));
        lm = level;
        tw.Step();
        lm->StartLevel();
    }
    InputManager* input = nullptr;
    CountingLevelManager* level = nullptr;
};

TEST_F(InputStatesTest, AJumpPressInGameOverCallsTheGameOverActionOnceAndJumpsNobody) {
    GameManager::Instance()->SetStatus(GameStatus::GameOver);
    input->MainActionButtonDown();
    // The wait gives a delayed ripple time to reach the second member, so its zero count means the
    // press was never passed on.
    tw.RunFor(0.2);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_EQ(Member(0)->numberJumps, 0);
    EXPECT_EQ(Member(1)->numberJumps, 0);
}

TEST_F(InputStatesTest, LeftRightSchemeSendsTheJumpOnAndTheLeftPressToTheLifeLostAction) {
    // With this scheme the jump button still makes the leader jump while the status is LifeLost,
    // and the left button alone triggers the life-lost action.
    level->ControlScheme = Controls::LeftRight;
    GameManager::Instance()->SetStatus(GameStatus::LifeLost);
    input->MainActionButtonDown();
    EXPECT_EQ(Member(0)->numberJumps, 1);
    EXPECT_EQ(level->lifeLosts, 0);
    input->LeftButtonDown();
    EXPECT_EQ(level->lifeLosts, 1);
}

TEST_F(InputStatesTest, TouchZoneMessagesReachTheSameOperations) {
    // SendMessage finds the handler by its text name, so renaming a handler still compiles but
    // breaks this route.
    input->gameObject()->SendMessage("MainActionButtonDown");
    EXPECT_EQ(Member(0)->numberJumps, 1);
    input->gameObject()->SendMessage("PauseButtonDown");
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::Paused);
}

}  // namespace
}  // namespace herd_test
