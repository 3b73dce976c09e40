// The autopilot plays the shipped levels in the real gameplay scene; a level counts as built when
// it wins them headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "apps/autopilot/autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

LevelManager* Level() {
    return GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
}

constexpr int kShippedLevels = 3;

class AutopilotLevels : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotLevels, WinsTheLevelAndTheStoredLevelAdvances) {
    const int number = GetParam();
    TestWorld tw;
    PlayerPrefs::SetInt("Level", number);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot::Install(tw.world());
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->level) << "no level template for level " << number << "\n" << tw.log().Dump();
    ASSERT_EQ(level->currentLevel, number);

    const bool ended = tw.RunUntil([] { return Autopilot::Report().result != "running"; }, 240.0);
    const AutopilotReport& report = Autopilot::Report();
    ASSERT_TRUE(ended) << "level " << number << " still running after 10 game minutes";
    EXPECT_EQ(report.result, "won") << "level " << number << " after " << report.jumps << " jumps\n"
                                    << tw.log().Dump();
    EXPECT_GE(report.herd, 1);
    EXPECT_GT(report.jumps, 0);
    std::printf("level %d: won after %.1f game seconds, %d jumps\n", number, tw.world().clock().time,
                report.jumps);
    // The last level stays the stored one: there is no level after it to unlock.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), std::min(number + 1, kShippedLevels));
    EXPECT_EQ(report.Summary().rfind("result=won level=" + std::to_string(number), 0), 0u)
        << report.Summary();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutopilotLevels, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

// With the autopilot idle (no runs started by it), the level waits and nothing is pressed.
TEST(Autopilot, LeavesAWaitingRunAloneWhenAskedTo) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot* pilot = Autopilot::Install(tw.world());
    pilot->startRuns = false;
    tw.RunFor(3.0);
    GameManager* game = FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Status(), GameStatus::BeforeGameStart);
    EXPECT_EQ(Autopilot::Report().runsStarted, 0);
    EXPECT_EQ(Autopilot::Report().jumps, 0);
}

}  // namespace
