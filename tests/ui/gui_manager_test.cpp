// The screen manager in the shipped game scene: set-up, Play, the back key, pause, focus.
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "run/game_manager.h"
#include "tests/ui/screens_fixture.h"

using namespace engine;
using namespace screens_test;

namespace {

using ScreenManager = GameplayScene;

// The coin count is stored before Load, because the scene reads it while it sets itself up and the
// label is checked with no further frame run by the test.
TEST_F(ScreenManager, TheGameSceneStartsOnTheMenuWithTheBalanceShown) {
    PlayerPrefs::SetInt("coins", 120);
    Load();
    EXPECT_TRUE(Open(gui->mainScreenCanvas));
    EXPECT_FALSE(Open(gui->gameplayCanvas));
    EXPECT_EQ(LabelText(gui->coinCounter), "120");
    EXPECT_EQ(LabelText(gui->currentLevelTxt), "1");
    EXPECT_EQ(gui->animals.size(), 66u) << "every animal record is loaded at creation";
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(ScreenManager, PlayWithLivesStartsTheRunAndSpendsOne) {
    Load();
    SetLives(2);
    PlayRun();
    // One of the two lives pays for the run, so exactly one is left.
    EXPECT_EQ(Lives(), 1);
    EXPECT_FALSE(Open(gui->mainScreenCanvas));
    EXPECT_TRUE(Open(gui->gameplayCanvas));
    ASSERT_NE(Level(), nullptr);
    EXPECT_TRUE(Level()->StartGame);
    EXPECT_FALSE(Open(gui->extraLivesWindow));
    // StartGame is already true straight after the press, but the game's status is only checked
    // once the start of the run has had four seconds to play out.
    tw.RunFor(4.0);
    EXPECT_EQ(FindObjectOfType<GameManager>()->Status(), GameStatus::GameInProgress);
}

TEST_F(ScreenManager, PlayWithoutLivesOnlyOpensTheLivesWindow) {
    Load();
    SetLives(0);
    ASSERT_TRUE(Click("UICamera/Canvas/Menu/PlayButton"));
    // Half a second lets the window's opening finish, so the scale below must have reached its
    // full 1.
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->mainScreenCanvas));
    EXPECT_FALSE(Level()->StartGame);
    EXPECT_TRUE(Open(gui->extraLivesWindow));
    EXPECT_FLOAT_EQ(gui->extraLivesWindow->transform()->localScale().x, 1.0f);
}

// The border case: the press itself takes the count from 1 to 0. A check for "no lives" made after
// the spending would see 0 and lay the lives window over a run that has already started.
TEST_F(ScreenManager, ThePlayThatSpendsTheLastLifeDoesNotAlsoOpenTheLivesWindow) {
    Load();
    SetLives(1);
    PlayRun();
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(Level()->StartGame);
    EXPECT_FALSE(Open(gui->extraLivesWindow));
}

TEST_F(ScreenManager, TheRetryStartRunsTheLevelStartOnceAFrameAfterTheScene) {
    // The flag has to be stored before Load, since the scene looks for it as it starts.
    PlayerPrefs::SetInt("Retry", 1);
    Load();
    // The first frame ran the set-up; the retry start waits one frame.
    tw.Step();
    // The fallback of -1 tells a flag that was put back to 0 from a key that was deleted. A flag
    // left at 1 would start a run by itself at the next load too.
    EXPECT_EQ(PlayerPrefs::GetInt("Retry", -1), 0);
    EXPECT_TRUE(Open(gui->gameplayCanvas));
    EXPECT_TRUE(Level()->StartGame);
    tw.RunFor(4.5);
    // The level start is counted through a message it may log. No message at all is accepted, so
    // only a second one fails.
    int countdowns = 0;
    for (const LogEntry& e : tw.log().entries())
        if (e.message.find("LevelManager: no opening cluster") != std::string::npos) ++countdowns;
    EXPECT_LE(countdowns, 1) << "the level start ran twice";
    // One below the full set: the retry start pays for its run as Play does, and pays once.
    EXPECT_EQ(Lives(), LMConfig::BASIC_LIFE_SLOTS - 1);
}

TEST_F(ScreenManager, BackOnTheRunOpensThePauseWindowAndBackAgainResumes) {
    Load();
    PlayRun();
    Back();
    EXPECT_TRUE(Open(gui->windowPause));
    // The time scale drops to 0 when the opening has finished, not when the key is pressed, so the
    // opening needs its time first.
    tw.RunFor(0.3);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stops once the pause window has opened";
    Back();
    // The clock runs again straight after the key, while the window still needs the next 0.3
    // seconds to close.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tw.RunFor(0.3);
    EXPECT_FALSE(Open(gui->windowPause));
    EXPECT_FALSE(FindObjectOfType<GameManager>()->isPause);
}

TEST_F(ScreenManager, ResumeDuringThePauseWindowsOpeningDoesNotFreezeTheGame) {
    Load();
    PlayRun();
    gui->OpenPauseWindow();
    // A single frame leaves the window in the middle of its opening. If the end of that opening
    // still ran after the resume, it would set the time scale to 0 with no window left to undo it.
    // The half second below is long enough for that to show.
    tw.Step();
    gui->ResumeGame();
    tw.RunFor(0.5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Open(gui->windowPause));
}

TEST_F(ScreenManager, BackOnTheMenuOpensTheSettingsAndClosesOnlyTheTopWindow) {
    Load();
    Back();
    EXPECT_TRUE(Open(gui->windowSettings));
    // The settings finish opening before the language window goes on top, so each back press below
    // meets two settled windows and has to take just the upper one.
    tw.RunFor(0.5);
    gui->ActivateLanguagerWindow();
    tw.RunFor(0.5);
    Back();
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->languagesWindows));
    EXPECT_TRUE(Open(gui->windowSettings));
    Back();
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->windowSettings));
}

TEST_F(ScreenManager, OneBackPressOnTheContinueOfferEndsTheRunWithoutAlsoPausing) {
    Load();
    PlayRun();
    gui->SetGameOverScreen(true);
    tw.RunFor(0.5);
    Back();
    // Checked right after the key: the press that refuses the offer must not be read a second time
    // as the pause key of the run.
    EXPECT_FALSE(Open(gui->windowPause));
    // One second covers both the offer's closing and the game-over window that follows it.
    tw.RunFor(1.0);
    EXPECT_FALSE(Open(gui->continueWindow));
    EXPECT_TRUE(Open(gui->gameOverWindow));
    EXPECT_NE(Time::timeScale(), 0.0f);
}

TEST_F(ScreenManager, AFocusChangeDuringARunOpensThePauseWindow) {
    Load();
    PlayRun();
    // The focus change is only queued here; the next frame delivers it.
    Input::QueueFocus(false);
    tw.Step();
    EXPECT_TRUE(Open(gui->windowPause));
}

TEST_F(ScreenManager, AFocusChangeOnTheMenuDoesNothing) {
    Load();
    Input::QueueFocus(false);
    tw.Step();
    EXPECT_FALSE(Open(gui->windowPause));
}

// One row of the recount. The last level is included and counting starts at level 0, so
// availableLevels 2 covers levels 0, 1 and 2, and -1 covers none.
struct GemCase {
    int availableLevels;
    std::vector<std::string> keys;
    int expected;
};

class GemRecount : public ::testing::TestWithParam<GemCase> {};

TEST_P(GemRecount, CountsTheGemKeysThatHoldOneUpToTheLastLevel) {
    engine::testing::TestWorld tw;
    for (const std::string& k : GetParam().keys) PlayerPrefs::SetInt(k, 1);
    PlayerPrefs::SetInt("Level 1Gem 2", 2);  // not 1: not a gem
    GameObject* go = tw.Make("UICamera");
    // The object stays inactive until availableLevels is set, because the gems are counted as it
    // becomes active. Activated earlier, the count would use the field's default.
    go->SetActive(false);
    auto* gui = go->AddComponent<GUIManager>();
    gui->availableLevels = GetParam().availableLevels;
    go->SetActive(true);
    // The fallback of -1 makes sure a total of 0 was really written and not just left out.
    EXPECT_EQ(PlayerPrefs::GetInt("GemsGotted", -1), GetParam().expected);
}

// In the first row levels 0 and 2 give one gem each and level 3 lies past the end, so 2. In the
// second, both gems of level 0 count and level 1 is out of range. The extra key holding 2 is in
// range only for the rows with 2 and 5, which is where its value has to keep it out.
INSTANTIATE_TEST_SUITE_P(Levels, GemRecount,
                         ::testing::Values(GemCase{2, {"Level 0Gem 1", "Level 2Gem 3", "Level 3Gem 1"}, 2},
                                           GemCase{0, {"Level 0Gem 1", "Level 0Gem 3", "Level 1Gem 1"}, 2},
                                           GemCase{-1, {"Level 0Gem 1"}, 0}, GemCase{5, {}, 0}));

TEST(ScreenManagerInstance, ASceneWithoutOneGetsNoneAndNoneIsCreated) {
    engine::testing::TestWorld tw;
    tw.Make("Something");
    // The lookup must answer null without making a manager; the search that follows would find one
    // it had added.
    EXPECT_EQ(GUIManager::Instance(), nullptr);
    EXPECT_EQ(FindObjectOfType<GUIManager>(true), nullptr);
}

// Menu gating by the highest level and the consent, on a screen manager built in code.
struct GateCase {
    int maxLevel;
    bool consent;
    // The expected state of each button. The normal-mode button has no column because it is hidden
    // in every row.
    bool store, map, social, endless;
};

class MenuGating : public ::testing::TestWithParam<GateCase> {};

TEST_P(MenuGating, HidesTheButtonsTheHighestLevelHasNotReached) {
    const GateCase c = GetParam();
    engine::testing::TestWorld tw;
    PlayerPrefs::SetInt("allowDataCollection", c.consent ? 1 : 0);
    tw.Make("GameControll")->AddComponent<GameControll>();
    // The highest level is set before the screen manager wakes, as the gating depends on it.
    GameControll::instance->maxLevel = c.maxLevel;
    GameObject* go = tw.Make("UICamera");
    // Kept inactive so that all button references are in place before the manager's set-up runs.
    go->SetActive(false);
    auto* gui = go->AddComponent<GUIManager>();
    // The buttons are children of the inactive object but active themselves, and activeSelf reads
    // only a button's own flag. A false below therefore means that the manager hid it.
    auto make = [&](const char* name) { return Ref<GameObject>(tw.Make(name, go)); };
    gui->thundroveButton = make("Store");
    gui->levelButton = make("Map");
    gui->socialButtons.push_back(make("Leaderboard"));
    gui->endlessButton = make("Endless");
    gui->normalButton = make("Normal");
    go->SetActive(true);
    tw.Step();
    EXPECT_EQ(gui->thundroveButton->activeSelf(), c.store);
    EXPECT_EQ(gui->levelButton->activeSelf(), c.map);
    EXPECT_EQ(gui->socialButtons[0]->activeSelf(), c.social);
    EXPECT_EQ(gui->endlessButton->activeSelf(), c.endless);
    EXPECT_FALSE(gui->normalButton->activeSelf());
}

// Level 1 shows nothing, level 2 the store, level 5 the map as well, and level 8 the rest. The
// store at level 2 does not need consent; the social buttons at level 8 do.
INSTANTIATE_TEST_SUITE_P(Levels, MenuGating,
                         ::testing::Values(GateCase{1, true, false, false, false, false},
                                           GateCase{2, false, true, false, false, false},
                                           GateCase{5, true, true, true, false, false},
                                           GateCase{8, true, true, true, true, true},
                                           // Without consent one mode button still shows above 7.
                                           GateCase{8, false, true, true, false, true}));

}  // namespace

namespace {

// The store pointer at the second level needs a store button; without one the backdrop would
// cover the menu and nothing could be pressed.
}  // namespace
