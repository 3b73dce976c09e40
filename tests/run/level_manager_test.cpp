// The run's course: countdown, distance, speed changes, bounds, the end of a run, the level
// template.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "tests/run/herd_fixture.h"
#include "world/distance_spawner.h"
#include "world/level_prefab.h"
#include "world/opening_cluster.h"
#include "world/timer_control.h"

using namespace engine;

namespace herd_test {
namespace {

// Simulated time drives a manager with a herd of three through the countdown, the distance count,
// speed changes and the end of a run, while the game status decides which of these may act. Timed
// effects are checked shortly before and after they are due, and those that restore a speed are
// also run against a pause, a continue offer and a finished level. The second fixture below leaves
// the herd out and calls the level loading steps by hand on a disabled manager. It registers level
// templates first, because loading looks them up by the stored level number.
class LevelManagerTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        MakeLevelManager(3);
    }
    GameStatus Status() { return GameManager::Instance()->Status(); }
};

TEST_F(LevelManagerTest, CountdownStartsTheRunAfterItsStepsAndShowsReadyOnce) {
    struct Case {
        int steps;
        std::string startText;
        // The initial delay of 1 s, plus one second per step, plus one more when there is a start
        // text to show: three steps with "GO!" take 1 + 3 + 1 = 5 s.
        double startsAfter;  // seconds after StartLevel, with delayCountdown 1
        // A countdown of a single step shows no "Ready!" message.
        int readyMessages;
    };
    const Case cases[] = {{3, "GO!", 1 + 4, 1}, {3, "", 1 + 3, 1}, {1, "", 1 + 1, 0}};
    for (const Case& c : cases) {
        lm->StartCountdown = c.steps;
        lm->delayCountdown = 1;
        lm->StartText = c.startText;
        // One manager and one set of recorders serve all the cases, so what the case before
        // recorded has to go.
        gui->corners.clear();
        gui->countdownTexts.clear();
        // The case before left the run in progress; without this reset the first status check
        // below would fail.
        GameManager::Instance()->SetStatus(GameStatus::BeforeGameStart);
        lm->StartLevel();
        EXPECT_EQ(Status(), GameStatus::BeforeGameStart);
        // Stops 0.05 s early. The next 0.1 s then crosses the start time.
        tw.RunFor(c.startsAfter - 0.05);
        EXPECT_EQ(Status(), GameStatus::BeforeGameStart) << c.steps << " steps";
        tw.RunFor(0.1);
        EXPECT_EQ(Status(), GameStatus::GameInProgress) << c.steps << " steps";
        int ready = 0, go = 0;
        for (auto& [text, colour] : gui->corners) {
            ready += text == "Ready!";
            go += text != "Ready!";
            EXPECT_EQ(colour, 0);
        }
        EXPECT_EQ(ready, c.readyMessages);
        EXPECT_EQ(go, c.startText.empty() ? 0 : 1);
        // The countdown text shows StartText at the end, or nothing when it is empty.
        EXPECT_EQ(gui->countdownTexts,
                  c.startText.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.startText});
        // The countdown display has to change at least twice, shown and then hidden, and end up
        // hidden.
        ASSERT_GE(gui->countdown.size(), 2u);
        EXPECT_FALSE(gui->countdown.back());
    }
}

TEST_F(LevelManagerTest, NoCountdownStartsInsideStartLevel) {
    BusRecorder events;
    lm->StartCountdown = 0;
    lm->StartLevel();
    // No time has passed since the call, so the start must have happened within StartLevel itself
    // and not in a later frame.
    EXPECT_EQ(Status(), GameStatus::GameInProgress);
    EXPECT_TRUE(lm->StartGame);
    EXPECT_EQ(events.names, std::vector<std::string>{"GameStart"});
    EXPECT_EQ(sfx->matchStarts, 1);
    // The chosen herd is stored and the pool is refilled to 40 owned records.
    EXPECT_EQ(PlayerPrefs::GetString("player1"), "Rhino");
    EXPECT_EQ(lm->ThundroveBase.size(), 40u);
    // Rhino is the owned animal here, so the refill repeats it until the pool has its 40 entries.
    for (auto& r : lm->ThundroveBase) EXPECT_EQ(r->animalName, "Rhino");
}

TEST_F(LevelManagerTest, StartLevelWithoutAnOpeningClusterSkipsTheStartSign) {
    // Two ways to lack a start sign: no platform in the list at all, then a first platform without
    // the opening cluster component.
    lm->activePlatforms.clear();
    lm->StartLevel();
    lm->activePlatforms.emplace_back(tw.Make("PlatformWithoutSign"));
    lm->StartLevel();
    EXPECT_TRUE(lm->StartGame);
    EXPECT_TRUE(tw.log().Contains("start sign is skipped", LogLevel::Warning));
}

TEST_F(LevelManagerTest, DistanceCountsOnlyAfterTheStartLineAndWhileTheRunIsVisible) {
    lm->StartLevel();
    // Started by hand, the counter keeps running through all the phases below, so each phase tests
    // whether it counts, not whether it starts.
    lm->StartRoutine(lm->CountYards());
    tw.RunFor(2.0);
    EXPECT_EQ(lm->DistanceTraveled, 0);

    lm->startGameLine = true;
    tw.RunFor(1.0);
    // Distance grows by about 10 in a second, and the tolerance of 1 allows for where in a
    // counting interval the check falls.
    EXPECT_NEAR(lm->DistanceTraveled, 10, 1);

    // Slow motion holds the count.
    const float before = lm->DistanceTraveled;
    Time::SetTimeScale(0.4f);
    tw.RunFor(1.0);
    EXPECT_EQ(lm->DistanceTraveled, before);

    // So does the continue offer.
    Time::SetTimeScale(1);
    gui->continueWindow = Ref<GameObject>(tw.Make("ContinueWindow"));
    tw.RunFor(1.0);
    EXPECT_EQ(lm->DistanceTraveled, before);
    // The window is hidden, not destroyed: the count depends on whether it is active, not on
    // whether it exists.
    gui->continueWindow->SetActive(false);
    tw.RunFor(1.0);
    EXPECT_NEAR(lm->DistanceTraveled, before + 10, 1);

    lm->finishGame = true;
    const float atFinish = lm->DistanceTraveled;
    tw.RunFor(1.0);
    EXPECT_EQ(lm->DistanceTraveled, atFinish);
}

TEST_F(LevelManagerTest, BoosterHoldsThenStepsDownToExactlyTen) {
    lm->StartLevel();
    // With 0.01 s frames the 1.99 s run below ends just before the 2 s hold does.
    tw.frameTime = 0.01;
    lm->Accelerate(30);
    EXPECT_EQ(lm->Speed, 30);
    tw.RunFor(1.99);
    EXPECT_EQ(lm->Speed, 30);
    int steps = 0;
    float last = lm->Speed;
    // The frame limit makes a speed that never comes down fail the test instead of hanging it.
    for (int frame = 0; frame < 200 && lm->Speed > 10; ++frame) {
        tw.Step();
        if (lm->Speed != last) ++steps;
        last = lm->Speed;
    }
    // From 30 to 10 in 100 steps is 0.2 per step.
    EXPECT_EQ(steps, 100);
    // Exact on purpose: repeatedly subtracting 0.2 in floating point need not land on 10, so the
    // end value itself has to be set.
    EXPECT_EQ(lm->Speed, 10.0f);

    // Below 10: it sets, holds, and ends at 10.
    lm->Accelerate(6);
    tw.RunFor(2.1);
    EXPECT_EQ(lm->Speed, 10.0f);
}

TEST_F(LevelManagerTest, BoosterAndSpeedFactorLeaveTheWorldStillUnderTheContinueOffer) {
    lm->StartLevel();
    lm->Accelerate(30);
    lm->TemporarilyMultiplySpeed(2, 1);
    GameManager::Instance()->SetStatus(GameStatus::GameOver);
    // Set after both effects have begun, so each still has a pending restore that could start the
    // world moving again.
    lm->SetSpeed(0);  // the continue offer stops the world
    tw.RunFor(4.0);
    EXPECT_EQ(lm->Speed, 0);
    // The factor is marked as over although its saved speed was not put back. Otherwise a later
    // factor would find the old one still active.
    EXPECT_FALSE(lm->_temporarySpeedFactorActive);

    GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    // Here the status alone would allow a restore, so this flag is what must hold the speed at 0.
    lm->finishGame = true;
    lm->Accelerate(30);
    lm->SetSpeed(0);  // the end of the level
    tw.RunFor(4.0);
    EXPECT_EQ(lm->Speed, 0);
}

TEST_F(LevelManagerTest, APauseDuringABoosterOrASpeedFactorKeepsTheRestoreForTheResume) {
    lm->StartLevel();
    GameManager* game = GameManager::Instance();
    tw.frameTime = 0.01;
    lm->Accelerate(30);
    // Past the 2 s hold, so the pause lands in the middle of the stepwise slowdown.
    tw.RunFor(2.2);  // the slowdown has begun
    ASSERT_LT(lm->Speed, 30);
    ASSERT_GT(lm->Speed, 10);
    game->Pause();  // the pause key: the status stops, the world does not
    tw.RunFor(3.0);
    game->UnPause();
    // The slowdown was cut off partway. It has to go on after the resume and still end at 10.
    tw.RunFor(3.0);
    EXPECT_EQ(lm->Speed, 10.0f);

    lm->TemporarilyMultiplySpeed(2, 1);
    EXPECT_EQ(lm->Speed, 20);
    game->Pause();
    // The factor's 1 s runs out during the pause, yet it must stay active, as the speed cannot be
    // restored until the run resumes.
    tw.RunFor(2.0);
    EXPECT_TRUE(lm->_temporarySpeedFactorActive);
    game->UnPause();
    // One frame is enough, because the factor's time is already over and just the restore is
    // waiting.
    tw.Step();
    EXPECT_FALSE(lm->_temporarySpeedFactorActive);
    EXPECT_EQ(lm->Speed, 10);
}

TEST_F(LevelManagerTest, SpeedFactorMultipliesTheSavedSpeedAndRestartsItsTime) {
    lm->StartLevel();
    lm->SetSpeed(10);
    lm->TemporarilyMultiplySpeed(2, 3);
    EXPECT_EQ(lm->Speed, 20);
    tw.RunFor(1.0);
    lm->TemporarilyMultiplySpeed(2, 3);  // multiplies the saved 10, not the raised 20
    EXPECT_EQ(lm->Speed, 20);
    // At 3.9 s the first call would have ended already, at 3 s. The second, made at 1 s, lasts
    // until 4 s.
    tw.RunFor(2.9);
    EXPECT_EQ(lm->Speed, 20);
    tw.RunFor(0.2);
    EXPECT_EQ(lm->Speed, 10);
}

TEST_F(LevelManagerTest, RecycleAndDeathBoundsTests) {
    lm->RecycleBounds = Bounds(Vector3(0, 0, 0), Vector3(10, 10, 10));
    // The box spans x from 9 to 10 and the bounds end at 5, which leaves a gap of 4. A margin of 5
    // reaches to 10 and touches it; a margin of 3 reaches to 8 and does not.
    const Bounds fourOutside(Vector3(5 + 4 + 0.5f, 0, 0), Vector3(1, 1, 1));
    EXPECT_FALSE(lm->CheckRecycleCondition(fourOutside, 5));
    EXPECT_TRUE(lm->CheckRecycleCondition(fourOutside, 3));
    EXPECT_EQ(lm->RecycleBounds.extents.x, 5);  // the working copy grows, not the field

    lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(10, 10, 10));
    EXPECT_FALSE(lm->CheckDeathCondition(Bounds(Vector3(0, 4, 0), Vector3(1, 1, 1))));
    // This box spans y from -8.5 to -7.5, wholly below the lower edge at -5, while the one above
    // lies inside.
    EXPECT_TRUE(lm->CheckDeathCondition(Bounds(Vector3(0, -8, 0), Vector3(1, 1, 1))));
}

TEST_F(LevelManagerTest, AllCharactersAreDeadWithMembersLeftStopsAtLifeLost) {
    BusRecorder events;
    lm->StartLevel();
    // Three members are still in the list, so the run loses a life but does not go on to game
    // over.
    lm->AllCharactersAreDead();
    EXPECT_EQ(Status(), GameStatus::LifeLost);
    EXPECT_EQ(gui->gameOverScreens, 0);
    EXPECT_EQ(events.names.back(), "LifeLost");
}

TEST_F(LevelManagerTest, ContinueWithoutNewCharactersPutsTheHerdAboveTheStart) {
    lm->ContinueGame(false);
    for (auto& m : lm->CurrentPlayableCharacters) EXPECT_NEAR(m->transform()->position().y, 10.8f, 1e-4);
    lm->changeGravity = true;
    lm->ContinueGame(false);
    // The two heights lie 10 above and 10 below 0.8: 0.8 + 10 = 10.8, and with gravity reversed
    // 0.8 - 10 = -9.2.
    for (auto& m : lm->CurrentPlayableCharacters) EXPECT_NEAR(m->transform()->position().y, -9.2f, 1e-4);
    EXPECT_EQ(Status(), GameStatus::GameInProgress);
}

TEST_F(LevelManagerTest, RunningTimeAddsTheFrameTimeEveryFrame) {
    // The manager has already run some frames, so the gain is compared, not the total: 30 x 0.01 =
    // 0.3.
    const float before = lm->RunningTime;
    tw.StepFrames(30, 0.01);
    EXPECT_NEAR(lm->RunningTime - before, 0.3f, 1e-4);
}

class LevelTemplateTest : public HerdTest {
protected:
    // Registers an asset under the path that loading looks up for level n. The timer and spawners
    // are children of the root, so that copying the root copies them too.
    GameObject* ProvideLevel(int n) {
        GameObject* root = tw.world().CreateAssetObject(Str("Level_", n));
        auto* prefab = root->AddComponent<LevelPrefab>();
        GameObject* timer = tw.world().CreateAssetObject("Timer");
        timer->transform()->SetParent(root->transform(), false);
        prefab->timerControl = Ref<TimerControl>(timer->AddComponent<TimerControl>());
        GameObject* spawners = tw.world().CreateAssetObject("Spawners");
        spawners->transform()->SetParent(root->transform(), false);
        spawners->AddComponent<DistanceSpawner>();
        prefab->spawners = Ref<GameObject>(spawners);
        Resources::Provide(Str("Levels/Level_", n), root);
        return root;
    }
};

TEST_F(LevelTemplateTest, InitCopiesTheTemplateAndTakesItsTimelineAndSpawner) {
    ProvideLevel(1);
    auto* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
    level->SetEnabled(false);
    level->ReadActualLevel();
    level->loadLevel();
    ASSERT_TRUE(level->level);
    EXPECT_EQ(level->level->name(), "Level_1(Clone)");
    EXPECT_TRUE(level->timerControl);
    EXPECT_TRUE(level->levelSpawner);
    EXPECT_TRUE(level->platformsSpawners);
    // The timeline must belong to the copy in the world. A reference still pointing into the
    // template would have the asset's root as its parent.
    EXPECT_EQ(level->timerControl->gameObject()->transform()->parent(), level->level->transform());
}

TEST_F(LevelTemplateTest, AStoredLevelBeyondTheTemplatesLoadsTheHighestOne) {
    ProvideLevel(1);
    ProvideLevel(2);
    PlayerPrefs::SetInt("Level", 7);
    auto* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
    level->SetEnabled(false);
    // Takes over the stored 7 before Init looks for a template, so it has to come first.
    level->ReadActualLevel();
    level->Init();
    ASSERT_TRUE(level->level);
    EXPECT_EQ(level->level->name(), "Level_2(Clone)");
    // The number is corrected along with the template, so the manager does not go on believing it
    // is at level 7.
    EXPECT_EQ(level->currentLevel, 2);
    EXPECT_TRUE(tw.log().Contains("no level template \"Levels/Level_7\"", LogLevel::Error));
}

TEST_F(LevelTemplateTest, NoTemplateAtAllLoadsNothingAndSaysSo) {
    auto* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
    level->SetEnabled(false);
    level->ReadActualLevel();
    level->Init();
    EXPECT_FALSE(level->level);
    EXPECT_TRUE(tw.log().Contains("no level loaded", LogLevel::Error));
}

TEST_F(LevelTemplateTest, EndlessAndNormalGameSwitchTheModeAndReload) {
    auto* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
    level->SetEnabled(false);
    level->Endless();
    EXPECT_EQ(PlayerPrefs::GetInt("Endless"), 1);
    level->NormalGame();
    EXPECT_EQ(PlayerPrefs::GetInt("Endless"), 0);
    EXPECT_FALSE(level->endless);
    // The template is provided after the mode switches, which must therefore cope with finding
    // none.
    ProvideLevel(1);
    level->ReadActualLevel();
    level->Init();
    EXPECT_EQ(level->path, "Levels/Level_1");
}

}  // namespace
}  // namespace herd_test
