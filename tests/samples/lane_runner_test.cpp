/*
 * Drives a LaneRunner through button presses and direct calls and checks its lane number, its
 * moving flag and its z position. Runner builds one on a sleeping object, and waking it sets the
 * starting lane, so tests that look only at lane numbers skip Begin. Tests that need frames or the
 * level's character list call Begin first. Lanes count from 1 on the left, and left is towards
 * positive z: with width 3, lanes 1, 2 and 3 lie at 3, 0 and -3.
 */
#include "samples/lane_runner.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "tests/samples/sample_world.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

class LaneRunnerTest : public SampleRun {
protected:
    LaneRunner* Runner(int lanes = 3, float width = 3, float seconds = 1) {
        GameObject* g = tw->Make("Runner");
        g->SetActive(false);  // the fields are set before it wakes
        auto* runner = g->AddComponent<LaneRunner>();
        runner->NumberOfLanes = lanes;
        runner->LaneWidth = width;
        runner->ChangingLaneSpeed = seconds;
        g->AddComponent<BoxCollider>();
        g->SetActive(true);
        return runner;
    }
    // Outlasts the default one-second lane change, so the runner is at rest afterwards.
    void Settle() { tw->RunFor(1.2); }
};

TEST_F(LaneRunnerTest, StartsInTheMiddleLane) {
    struct Case {
        int lanes, start;
    } cases[] = {{3, 2}, {4, 2}, {5, 3}, {1, 1}};
    // The middle is (lanes + 1) / 2 in whole numbers: 4 lanes give 5 / 2 = 2, the left one of the
    // two middle lanes.
    for (const Case& c : cases) EXPECT_EQ(Runner(c.lanes)->_currentLane, c.start) << c.lanes;
}

TEST_F(LaneRunnerTest, IsListedAndChangesLanesOnTheButtonsUpToTheEdges) {
    LaneRunner* runner = Runner();
    Begin();
    ASSERT_TRUE(Listed(runner));
    tw->PressButton("Left");
    tw->Step();
    tw->ReleaseButton("Left");
    EXPECT_EQ(runner->_currentLane, 1);
    EXPECT_TRUE(runner->_isMoving);
    Settle();
    EXPECT_FLOAT_EQ(runner->transform()->position().z, 3);
    EXPECT_FALSE(runner->_isMoving);
    runner->LeftStart();  // lane 1 is the edge
    EXPECT_EQ(runner->_currentLane, 1);
    EXPECT_FALSE(runner->_isMoving);
    // From lane 1 the first two presses reach lanes 2 and 3, and the third is refused at the right
    // edge.
    for (int expected : {2, 3, 3}) {
        runner->RightStart();
        Settle();
        EXPECT_EQ(runner->_currentLane, expected);
    }
    EXPECT_FLOAT_EQ(runner->transform()->position().z, -3);
}

TEST_F(LaneRunnerTest, BothButtonsInOneFrameMoveLeftOnly) {
    LaneRunner* runner = Runner();
    Begin();
    tw->PressButton("Left");
    tw->PressButton("Right");
    tw->Step();
    EXPECT_EQ(runner->_currentLane, 1);
    Settle();
    EXPECT_FLOAT_EQ(runner->transform()->position().z, 3);
}

TEST_F(LaneRunnerTest, OneLaneRefusesBothWays) {
    LaneRunner* runner = Runner(1);
    runner->LeftStart();
    runner->RightStart();
    EXPECT_EQ(runner->_currentLane, 1);
    EXPECT_FALSE(runner->_isMoving);
}

TEST_F(LaneRunnerTest, AChangeTakesItsDurationAndFreezesWithGameTime) {
    LaneRunner* runner = Runner(3, 3, 1);
    Begin();
    runner->LeftStart();
    tw->RunFor(0.5);
    const float halfway = runner->transform()->position().z;
    // Half of a one-second change over 3 units is 1.5; the tolerance is two frames of travel at
    // 1/60 s.
    EXPECT_NEAR(halfway, 1.5f, 0.1f);
    Time::SetTimeScale(0);
    tw->StepFrames(30);
    EXPECT_FLOAT_EQ(runner->transform()->position().z, halfway);
    EXPECT_TRUE(runner->_isMoving);
    Time::SetTimeScale(1);
    tw->RunFor(0.6);
    EXPECT_FLOAT_EQ(runner->transform()->position().z, 3);
    EXPECT_FALSE(runner->_isMoving);
}

TEST_F(LaneRunnerTest, AZeroWidthChangeEndsAtOnceButCountsTheLane) {
    LaneRunner* runner = Runner(3, 0);
    runner->LeftStart();
    EXPECT_FALSE(runner->_isMoving);
    EXPECT_EQ(runner->_currentLane, 1);
}

TEST_F(LaneRunnerTest, DyingLeavesAnExplosionAndEndsAChangeUnderWay) {
    LaneRunner* runner = Runner();
    GameObject* explosion = tw->world().CreateAssetObject("Boom");
    runner->Explosion = Ref<GameObject>(explosion);
    Begin();
    runner->LeftStart();
    level->KillCharacter(runner, false);
    tw->StepFrames(3);
    EXPECT_TRUE(GameObject::Find("Boom(Clone)"));
    EXPECT_FALSE(GameObject::Find("Runner"));
    // Listed compares addresses only, so the destroyed runner is never dereferenced here.
    EXPECT_FALSE(Listed(runner));
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

}  // namespace
