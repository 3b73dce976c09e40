/*
 * Drives GameManager through status changes, pausing, scoring and quitting, and checks the effects
 * on recording doubles for the screens, the sounds and the event bus. The fixture builds the
 * screens, the sound, the hub and the level before the manager, then steps one frame so that the
 * manager has started before a test begins. Points are worked out from the level's start time and
 * speed, so the score tests set those two fields and let the world's clock run.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "tests/run/doubles/run_doubles.h"
#include "tests/support/test_world.h"

using namespace engine;
using run_test::BusRecorder;
using run_test::RecordingGUIManager;
using run_test::RecordingSFXControll;
using run_test::ServiceGuard;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        gui = tw.Make("UICamera")->AddComponent<RecordingGUIManager>();
        sound = tw.Make("SFXControll")->AddComponent<RecordingSFXControll>();
        GameControll* hub = tw.Make("GameControll")->AddComponent<GameControll>();
        // Points the hub at the recording double, so the sounds the manager asks for can be
        // counted.
        hub->_sfxControll = Ref<SFXControll>(sound);
        // Only its speed and start time matter here.
        level = tw.Make("LevelManager")->AddComponent<LevelManager>();
        level->SetEnabled(false);
        manager = tw.Make("GameManager")->AddComponent<GameManager>();
        tw.Step();
    }

    ServiceGuard services;
    // The world owns the objects behind the raw pointers below, so they are valid only while it
    // lives.
    engine::testing::TestWorld tw{0.01};
    RecordingGUIManager* gui = nullptr;
    RecordingSFXControll* sound = nullptr;
    LevelManager* level = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, StartSetsTheFrameRateTimeScaleLivesAndScreens) {
    EXPECT_EQ(Time::targetFrameRate(), 300);
    EXPECT_EQ(manager->CurrentLives(), 3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gui->calls.front(), "Initialize");
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, PauseRecordsTheStatusAndUnPauseReturnsToIt) {
    BusRecorder bus;
    manager->SetStatus(GameStatus::GameInProgress);
    manager->Pause();
    EXPECT_EQ(manager->Status(), GameStatus::Paused);
    EXPECT_TRUE(manager->isPause);
    EXPECT_EQ(sound->pauseClicks, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);  // pausing does not stop time by itself

    manager->UnPause();
    EXPECT_EQ(manager->Status(), GameStatus::GameInProgress);
    EXPECT_FALSE(manager->isPause);
    // The recorder is created after the fixture has started the manager, so the list holds just
    // the events of this one pause and return.
    EXPECT_EQ(bus.names, (std::vector<std::string>{"PauseOn", "PauseOff"}));
    EXPECT_EQ(gui->calls, (std::vector<std::string>{"Initialize", "SetPause(true)", "SetPause(false)"}));
}

TEST_F(GameManagerTest, PauseTwiceLeavesThePauseAsTheStatusToReturnTo) {
    manager->SetStatus(GameStatus::GameInProgress);
    manager->Pause();
    // Time still runs, so this counts as a new pause and records Paused over the earlier
    // GameInProgress. One UnPause therefore ends in Paused.
    manager->Pause();
    manager->UnPause();
    EXPECT_EQ(manager->Status(), GameStatus::Paused);
}

TEST_F(GameManagerTest, PauseWithTimeStoppedUnpausesInstead) {
    BusRecorder bus;
    manager->SetStatus(GameStatus::GameInProgress);
    manager->Pause();
    Time::SetTimeScale(0);
    // The time scale decides the branch: at 0 a call to Pause resumes the run, raising PauseOff
    // and playing no second click.
    manager->Pause();
    EXPECT_EQ(manager->Status(), GameStatus::GameInProgress);
    EXPECT_FALSE(manager->isPause);
    EXPECT_EQ(bus.names, (std::vector<std::string>{"PauseOn", "PauseOff"}));
    EXPECT_EQ(sound->pauseClicks, 1);
}

// The pause window stops time without Pause; resuming a run in progress keeps it in progress.
TEST_F(GameManagerTest, ResumingFromThePauseWindowKeepsTheRunInProgress) {
    manager->SetStatus(GameStatus::GameInProgress);
    Time::SetTimeScale(0);
    // Set directly because Pause is never called here, so it has recorded no status for UnPause to
    // return to.
    manager->isPause = true;
    Time::SetTimeScale(1);
    manager->UnPause();
    EXPECT_EQ(manager->Status(), GameStatus::GameInProgress);
}

TEST_F(GameManagerTest, GameOverPlaysItsSoundAndSilencesTheMusicAtEveryCall) {
    int redraws = 0;
    manager->GameManagerInspectorNeedRedraw = [&redraws] { ++redraws; };
    manager->SetStatus(GameStatus::LifeLost);
    EXPECT_EQ(sound->gameOvers, 0);
    manager->SetStatus(GameStatus::GameOver);
    manager->SetStatus(GameStatus::GameOver);
    // The second call does not change the status but still has its full effect. The redraw
    // callback runs for each of the three SetStatus calls, LifeLost included.
    EXPECT_EQ(sound->gameOvers, 2);
    EXPECT_EQ(sound->mutes, (std::vector<float>{0, 0}));
    EXPECT_EQ(redraws, 3);
}

TEST_F(GameManagerTest, PointsAreRecomputedFromTheRunClockAndSpeed) {
    level->timeStart = Time::time();
    level->Speed = 10;
    tw.RunFor(2.0);
    // Taken from the clock instead of assuming exactly 2 seconds, as the run advances in whole
    // frames.
    const float elapsed = Time::time() - level->timeStart;
    manager->AddPoints(500);
    // The 500 does not enter the result: about 2 s at speed 10 and factor 1.2 gives about 24
    // points.
    EXPECT_NEAR(manager->Points(), elapsed * 10 * 1.2f, 1e-3);
    const float before = manager->Points();
    manager->AddPoints(0);
    EXPECT_FLOAT_EQ(manager->Points(), before);
    EXPECT_GE(gui->refreshes, 2);

    level->Speed = 0;  // the continue offer stops the world
    manager->AddPoints(10);
    // Nothing is accumulated, so a speed of 0 brings the points back to 0.
    EXPECT_FLOAT_EQ(manager->Points(), 0);
}

TEST_F(GameManagerTest, TheScoreRoutineScoresOnlyInProgressAndWhileTimeRuns) {
    level->timeStart = Time::time();
    level->Speed = 10;
    manager->SetPointsPerSecond(20);
    manager->AutoIncrementScore(true);
    tw.RunFor(1.0);
    EXPECT_FLOAT_EQ(manager->Points(), 0);  // not in progress yet

    manager->SetStatus(GameStatus::GameInProgress);
    tw.RunFor(1.0);
    const float running = manager->Points();
    // Speed 10 times 1.2 gives 12 points per second, counted from timeStart. The first second,
    // which scored nothing while it ran, is therefore included, giving about 24. The tolerance
    // allows for the time since the routine last updated the points.
    EXPECT_NEAR(running, (Time::time() - level->timeStart) * 12, 0.5);

    manager->SetStatus(GameStatus::Paused);
    tw.RunFor(0.5);
    EXPECT_FLOAT_EQ(manager->Points(), running);

    manager->SetStatus(GameStatus::GameInProgress);
    Time::SetTimeScale(0);
    const int refreshes = gui->refreshes;
    // Counts frames, not seconds, because game time stands still at scale 0.
    tw.StepFrames(20);
    EXPECT_EQ(gui->refreshes, refreshes);
    Time::SetTimeScale(1);

    // Switched off before another frame runs, so the refresh count taken above must still hold
    // after half a second of running time.
    manager->AutoIncrementScore(false);
    tw.RunFor(0.5);
    EXPECT_EQ(gui->refreshes, refreshes);
}

TEST_F(GameManagerTest, QuitRaisesSave) {
    BusRecorder bus;
    tw.world().SendApplicationQuit();
    // Compares the whole list, so quitting must raise Save exactly once and no other event.
    EXPECT_EQ(bus.names, (std::vector<std::string>{"Save"}));
}

}  // namespace
