// The continue offer, game over and level complete in the shipped game scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "run/playable_character.h"
#include "tests/ui/screens_fixture.h"
#include "ui/continue_controller.h"

using namespace engine;
using namespace screens_test;

namespace {

// Drives the end of a run in a loaded game scene by calling the screen manager directly, then
// reads back windows, labels, level fields and stored values. SetUp loads the scene with highest
// level 2 and presses play, so a test begins with the run's start countdown under way. Offer and
// CloseOffer open and shut the continue window, and Watch samples a label to catch a count in
// motion. Tweens and countdowns advance with the test world's frames, so their results are checked
// after a RunFor or StepFrames. Balances are stored before the call under test because payouts add
// to what is stored.
class RunEnd : public GameplayScene {
protected:
    void SetUp() override {
        // The store's tutorial pointer of the second level has been seen.
        PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
        Load(2);
        PlayRun();
    }
    // The offer as the level manager asks for it when the herd is gone, after its opening tween.
    void Offer() {
        gui->SetGameOverScreen(true);
        tw.RunFor(0.5);
    }
    // Shuts the offer without buying it. The counter stops too, so it cannot run out and bring
    // game over between two offers.
    void CloseOffer() {
        gui->continueController->StopCounter();
        gui->continueWindow->SetActive(false);
    }
    // Every text the label shows over the next frames, consecutive repeats dropped.
    std::vector<std::string> Watch(const Ref<Text>& label, double seconds) {
        std::vector<std::string> seen;
        // The predicate returns false at every call, so the watch lasts the full time instead of
        // ending at a value.
        tw.RunUntil(
            [&] {
                const std::string t = label->text();
                if (seen.empty() || seen.back() != t) seen.push_back(t);
                return false;
            },
            seconds);
        return seen;
    }
};

TEST_F(RunEnd, TheOfferCostsFiftyMoreAtEveryShowingOfTheScene) {
    // All three offers happen in one loaded scene, so the price carries over: 50, then 100, then
    // 150.
    for (int price : {50, 100, 150}) {
        Offer();
        EXPECT_EQ(Level()->costContinue, price);
        EXPECT_EQ(gui->continueController->coinsCostText->text(), std::to_string(price));
        CloseOffer();
    }
}

TEST_F(RunEnd, TooFewCoinsRefuseTheContinueWithTheWindowSoundAndTheCountdownRunsOn) {
    // One coin short of the first price of 50.
    PlayerPrefs::SetInt("coins", 49);
    Offer();
    // Opening the offer may already have played the sound, so only the difference from here
    // counts.
    const int soundsBefore = sfx->windowSounds;
    gui->ContinueWithCoins();
    EXPECT_EQ(sfx->windowSounds, soundsBefore + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 49);
    EXPECT_EQ(gui->continueTimes, 0);
    tw.RunFor(1.0);
    EXPECT_TRUE(Open(gui->continueWindow));
    // About 1.5 of the six seconds have passed, so roughly 4.5 should be left.
    EXPECT_GT(gui->continueController->SecondsLeft(), 3.0f);
}

TEST_F(RunEnd, ExactlyThePriceBuysTheContinueAndRestartsTheRun) {
    PlayerPrefs::SetInt("coins", 50);
    Offer();
    gui->ContinueWithCoins();
    tw.RunFor(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(gui->continueTimes, 1);
    EXPECT_FALSE(Open(gui->continueWindow));
    EXPECT_FLOAT_EQ(Level()->Speed, 10.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunEnd, TheOfferRunsOutAfterSixSecondsOfRealTimeAlsoWithTheGameStopped) {
    Offer();
    // With the scale at 0 scaled time stands still, so only a countdown on real time can end the
    // offer.
    Time::SetTimeScale(0);
    // With the half second inside Offer this makes 5.5 seconds, just short of six; the next second
    // takes it to 6.5.
    tw.RunFor(5.0);
    EXPECT_TRUE(Open(gui->continueWindow));
    EXPECT_FALSE(Open(gui->gameOverWindow));
    tw.RunFor(1.0);
    EXPECT_FALSE(Open(gui->continueWindow));
    EXPECT_TRUE(Open(gui->gameOverWindow));
    EXPECT_TRUE(Level()->finishGame);
}

TEST_F(RunEnd, TheCountdownStandsStillWhileAContinueVideoPlays) {
    Offer();
    const float left = gui->continueController->SecondsLeft();
    gui->continueController->HoldCounter(true);
    // Longer than the whole countdown, so a counter that ignored the hold would have reached game
    // over here.
    tw.RunFor(10.0);
    EXPECT_NEAR(gui->continueController->SecondsLeft(), left, 0.05f);
    EXPECT_FALSE(Open(gui->gameOverWindow));
    gui->continueController->HoldCounter(false);
    // Resuming needs only the time that was left. With about 5.5 seconds left this waits 5.7, too
    // short for a count that began again at six.
    tw.RunFor(left + 0.2);
    EXPECT_TRUE(Open(gui->gameOverWindow));
}

TEST_F(RunEnd, AFailedContinueVideoEndsTheRunInTheGameOverWindow) {
    Offer();
    // With 0 here the failed reward is handled as the continue's, so the run ends in game over and
    // the score window stays shut.
    gui->doubleRewardVideo = 0;
    gui->RewardType(false);
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->gameOverWindow));
    EXPECT_FALSE(Open(gui->windowScore));
}

TEST_F(RunEnd, ACompletedContinueVideoConfirmsOnlyOncePerScene) {
    Offer();
    gui->WatchVideoCallback();
    EXPECT_TRUE(Open(gui->confirmationContinueWin));
    EXPECT_FALSE(Open(gui->continueWindow));
    gui->ConfirmationContinue();
    tw.RunFor(0.2);
    EXPECT_FALSE(Open(gui->confirmationContinueWin));
    // A second offer in the same scene: the callback runs again but must not open the
    // confirmation.
    Offer();
    gui->WatchVideoCallback();
    EXPECT_FALSE(Open(gui->confirmationContinueWin));
}

TEST_F(RunEnd, GameOverInANumberedLevelBanksHalfTheCoinsAndCountsTheBalanceUp) {
    PlayerPrefs::SetInt("coins", 100);
    // Half of 7 in whole coins is 3, so the balance goes from 100 to 103.
    Level()->currentCoins = 7;
    // The stored distance drops the fraction: 42.7 becomes 42.
    Level()->DistanceTraveled = 42.7f;
    gui->GameOver();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 103);
    EXPECT_EQ(gui->wonCoinsGameover[0]->text(), "3");
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessYards"), 42);
    // The stored balance is already 103 here; only the label still climbs from 100.
    std::vector<std::string> seen = Watch(gui->coinCounter5, 2.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "103");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "100"), seen.end()) << "counts from the balance before";
    EXPECT_TRUE(Open(gui->gameOverWindow));
}

TEST_F(RunEnd, LevelCompleteBanksCoinsAndTenPerMemberAndCountsThemUp) {
    PlayerPrefs::SetInt("coins", 1000);
    Level()->currentCoins = 23;
    // A herd of five.
    while (Level()->CurrentPlayableCharacters.size() < 5)
        Level()->CurrentPlayableCharacters.push_back(Level()->CurrentPlayableCharacters.front());
    // Trims a herd that began larger than five; the loop above fills a smaller one by repeating
    // its first member, so the herd must not start empty.
    Level()->CurrentPlayableCharacters.resize(5);
    gui->CalculateFinalScore(true);
    // 1000 stored + 23 collected + 5 members at 10 each = 1073.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1073) << "banked as the window opens";
    std::vector<std::string> seen = Watch(gui->finalCoinsText, 2.0);
    std::vector<std::string> expected = {"23"};
    // The label climbs by 3 from 23, and 50 is no multiple of 3, so it reaches 74 before it
    // settles on 73.
    for (int v = 26; v <= 74; v += 3) expected.push_back(std::to_string(v));
    expected.push_back("73");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(gui->finalThundroveCounterText->text(), "0");
    EXPECT_EQ(gui->finalScoreCount, 73);

    // Doubling pays the 73 once more: the balance goes from 1073 to 1146 and the label from 73 to
    // 146.
    gui->DoubleCoinsCallback();
    tw.RunFor(2.0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1146);
    EXPECT_EQ(gui->finalCoinsText->text(), "146");
    gui->DoubleCoinsCallback();
    tw.RunFor(2.0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1146) << "the double comes once per scene";
    // The balance label ends on the real balance.
    EXPECT_EQ(gui->coinCounter3->text(), "1146");
}

TEST_F(RunEnd, ClaimingFadesToBlackAndLoadsTheLoadingSceneAfterFiftyFrames) {
    gui->CalculateFinalScore(true);
    tw.RunFor(1.0);
    gui->ClaimCoins();
    // Frames 48 and 52 bracket the load at fifty, with the fader already opaque at the first.
    tw.StepFrames(48);
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_Gameplay");
    EXPECT_FLOAT_EQ(gui->Fader->color.a, 1.0f);
    tw.StepFrames(4);
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_LoadingScreen");
    EXPECT_EQ(PlayerPrefs::GetInt("claims"), 1);
}

TEST_F(RunEnd, TheBestScoreChangesOnlyWhenThePointsExceedIt) {
    // A best score far above what this short run earns, so the stored value must stay as it is.
    PlayerPrefs::SetInt("bestScore", 1000000);
    gui->CalculateFinalScore(true);
    EXPECT_FALSE(gui->newBestScore);
    EXPECT_EQ(PlayerPrefs::GetInt("bestScore"), 1000000);
}

// Callbacks that outlive the scene: a window tween or a count whose scene goes away.
TEST_F(RunEnd, LeavingTheSceneDuringTheTallyAndAClosingWindowIsQuiet) {
    gui->CalculateFinalScore(true);
    gui->OpenPauseWindow();
    // One frame between opening and resuming leaves the window's tween unfinished when the scene
    // is asked to change, while the tally is also still counting.
    tw.Step();
    gui->ResumeGame();
    tw.world().LoadScene("TB_LoadingScreen");
    // Time enough for leftover callbacks to fire; one that used a destroyed object would show up
    // in the error log.
    tw.RunFor(1.0);
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_LoadingScreen");
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
