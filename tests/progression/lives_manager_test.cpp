// The lives: first start, spending, the refill on the wall clock (also across restarts), the
// catch-up, unlimited lives, the labels.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/device/culture.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "localisation/language_tables.h"
#include "progression/lives_manager.h"
#include "run/game_controll.h"
#include "tests/support/test_world.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

// Runs the lives counter in a game scene built in code and checks the stored values, the labels
// and the repeating checks against a fake wall clock. The moment the next life is due is stored as
// text, with "0" when the lives are full, and a life takes 1200 s. Tests move the clock in two
// ways: advancing it and running on for a second covers a game that is open, while Restart
// advances it and loads the scene again, which covers the time while the game was closed. Load
// must come first, as it fills the pointers used by the rest.
class Lives : public ::testing::Test {
protected:
    void SetUp() override {
        clock = &tw.UseFakeClock();
        clock->SetUnixSeconds(1.8e9);
    }
    // The culture is shared by the whole process. Putting it back here works even when the test
    // that set de-DE stops early.
    void TearDown() override { Culture::SetCurrent("en-US"); }

    // A game scene with the hub, the screen manager's menu canvas and lives label, and the bar.
    void Load(bool menuShows = true) {
        tw.LoadCodeScene("TB_Gameplay", [&](World&, const std::string&) {
            GameObject* screens = tw.Make("UICamera");
            menu = tw.Make("Menu");
            // Whether the menu is active decides if an added life restarts the countdown, so a
            // test of a life given back during a run passes false.
            menu->SetActive(menuShows);
            windowLabel = tw.Make("LivesWindowLabel")->AddComponent<Text>();
            GUIManager* gui = screens->AddComponent<GUIManager>();
            gui->mainScreenCanvas = Ref<GameObject>(menu);
            gui->currentLivesText = Ref<Text>(windowLabel);
            GameObject* bar = tw.Make("UI_GO_LiveBar");
            count = tw.Make("Count", bar)->AddComponent<Text>();
            timer = tw.Make("Timer", bar)->AddComponent<Text>();
            lives = bar->AddComponent<LivesManager>();
            // No scene asset fills these references, so they are bound by hand before the first
            // frames run.
            lives->currentLivesText = Ref<Text>(count);
            lives->textTimerText = Ref<Text>(timer);
            tw.Make("GameControll")->AddComponent<GameControll>();
            return true;
        });
        // Needs the instance created with the scene, and comes before the first frames so that
        // labels such as "Full" have their texts.
        GameControll::instance->HashTableLang = localisation::LanguageTables::Build(
            std::string(TB_SOURCE_DIR) + "/assets/texts", "support@example.test");
        GameControll::instance->HashTableLang->MakeCurrent(1);
        tw.StepFrames(2);
    }
    // Closes the game and starts it again later.
    void Restart(double secondsLater) {
        // The clock moves before the scene loads, so the new start already sees the later time and
        // has to catch up.
        clock->AdvanceSeconds(secondsLater);
        Load();
    }
    std::string Stored(const char* key) { return PlayerPrefs::GetString(key, "missing"); }
    double StoredDue() {
        return LivesManager::ParseTimestamp(Stored(LivesManager::ID_REGENERATION_TIMESTAMP));
    }
    double Now() { return LivesManager::getCurrentTimeInSeconds(); }
    void Spend(int n) {
        for (int i = 0; i < n; ++i) lives->looseOneLife();
    }

    engine::testing::TestWorld tw;
    FakeClock* clock = nullptr;
    GameObject* menu = nullptr;
    Text* windowLabel = nullptr;
    Text* count = nullptr;
    Text* timer = nullptr;
    LivesManager* lives = nullptr;
};

TEST_F(Lives, AFirstStartStoresFiveLivesAndShowsFull) {
    Load();
    EXPECT_TRUE(tw.log().Contains("First Time Init"));
    EXPECT_EQ(PlayerPrefs::GetInt("lm_current_lives"), 5);
    EXPECT_EQ(Stored("lm_reset_timestamp"), "0");
    EXPECT_EQ(Stored("lm_unlimited_timestamp"), "0");
    // The default of -1 tells a stored 0 from a key that was never written. The same goes for
    // "missing" in Stored.
    EXPECT_EQ(PlayerPrefs::GetInt("lm_extra_slots", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("lm_first_time"), 1);
    EXPECT_EQ(count->text(), "5");
    EXPECT_EQ(timer->text(), "Full");
    EXPECT_EQ(GameControll::instance->livesManager.get(), lives);
    // A second start does not initialise again.
    tw.log().Clear();
    Restart(10);
    EXPECT_FALSE(tw.log().Contains("First Time Init"));
}

TEST_F(Lives, SpendingFromFullStartsTheTimerAndASecondSpendKeepsIt) {
    Load();
    Spend(1);
    EXPECT_NEAR(StoredDue(), Now() + 1200, 1e-3);
    // Running frames does not move the fake wall clock. Just over a second lets the periodic check
    // refresh the labels, while the countdown still stands at the full 20:00.
    tw.RunFor(1.05);
    EXPECT_EQ(count->text(), "4");
    EXPECT_EQ(timer->text(), "20:00");
    const double due = StoredDue();
    // 1200 - 75 leaves 1125 s, which is the 18:45 expected below. Had the second spend restarted
    // the timer, the label would show 20:00.
    clock->AdvanceSeconds(75);
    Spend(1);
    EXPECT_EQ(StoredDue(), due);
    tw.RunFor(1.05);
    EXPECT_EQ(count->text(), "3");
    EXPECT_EQ(timer->text(), "18:45");
}

TEST_F(Lives, ALifeComesBackOnTimeAndTheTimerGoesOn) {
    Load();
    Spend(2);
    clock->AdvanceSeconds(1200);
    tw.RunFor(1.05);
    EXPECT_EQ(lives->currentLives, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("lm_current_lives"), 4);
    // Due just now: the menu shows, so the add made the next one due 1200 s from now.
    EXPECT_NEAR(StoredDue(), Now() + 1200, 1.5);
    clock->AdvanceSeconds(1200);
    tw.RunFor(1.05);
    EXPECT_EQ(lives->currentLives, 5);
    EXPECT_EQ(Stored("lm_reset_timestamp"), "0");
    EXPECT_EQ(timer->text(), "Full");
    // At the maximum there is nothing left to wait for, so the repeating check has to stop itself.
    EXPECT_FALSE(lives->IsInvoking("checkRegenerationTime"));
}

struct CatchUp {
    int livesBefore;
    double pastDue;  // seconds since the stored due moment
    int livesAfter;
    double nextDueIn;  // < 0: "0" is stored
};

class LivesCatchUp : public Lives, public ::testing::WithParamInterface<CatchUp> {};

TEST_P(LivesCatchUp, TheTimeWhileClosedCountsAtTheNextStart) {
    const CatchUp c = GetParam();
    Load();
    Spend(5 - c.livesBefore);
    // Puts the due moment 10 s ahead, and the restart comes 10 s plus pastDue later, so the scene
    // loads exactly pastDue seconds after it.
    PlayerPrefs::SetString("lm_reset_timestamp", LivesManager::FormatTimestamp(Now() + 10));
    Restart(10 + c.pastDue);
    EXPECT_EQ(lives->currentLives, c.livesAfter);
    if (c.nextDueIn < 0)
        EXPECT_EQ(Stored("lm_reset_timestamp"), "0");
    else
        EXPECT_NEAR(StoredDue() - Now(), c.nextDueIn, 1e-3);
}

// In the first row one life comes at the due moment and two more at 1200 s and 2400 s after it, so
// 1 becomes 4. The 100 s left over count towards the next life, which is due in 1100 s. In the
// second row 3 lives would become 6 and are held at 5, with no due moment left.
INSTANTIATE_TEST_SUITE_P(Cases, LivesCatchUp,
                         ::testing::Values(CatchUp{1, 2500, 4, 1100}, CatchUp{3, 2500, 5, -1},
                                           // Hours away: the lives are full.
                                           CatchUp{0, 5 * 3600, 5, -1}, CatchUp{4, 0.4, 5, -1}));

TEST_F(Lives, ADueMomentOfZeroOrUnreadableFillsTheLivesAtOnce) {
    for (const char* stored : {"0", "garbage", "1766750000,5"}) {
        SCOPED_TRACE(stored);
        // Makes each round a first start again, so nothing is left over from the text tried
        // before.
        PlayerPrefs::DeleteAll();
        Load();
        Spend(4);
        PlayerPrefs::SetString("lm_reset_timestamp", stored);
        // One second is far too short to earn four lives, so the refill must come from how the
        // stored text is read.
        Restart(1);
        EXPECT_EQ(lives->currentLives, 5);
        EXPECT_EQ(Stored("lm_reset_timestamp"), "0");
    }
}

TEST_F(Lives, TheDueMomentReadsTheSameAfterTheNumberFormatChanged) {
    // German numbers use a comma as the decimal sign. The stored text must be free of it, or it
    // would not read back under en-US.
    Culture::SetCurrent("de-DE");
    Load();
    Spend(1);
    const double due = StoredDue();
    EXPECT_EQ(Stored("lm_reset_timestamp").find(','), std::string::npos);
    Culture::SetCurrent("en-US");
    Restart(100);
    EXPECT_EQ(lives->currentLives, 4);
    EXPECT_NEAR(StoredDue(), due, 1e-3);
    // 1200 - 100 leaves 1100 s, shown as 18:20.
    EXPECT_EQ(timer->text(), "18:20");
}

TEST_F(Lives, TheCatchUpWorksPast2038) {
    // Past the range of a signed 32-bit count of seconds, which ends in January 2038.
    clock->SetUtcNow(DateTime(2040, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    Load();
    Spend(3);
    clock->AdvanceSeconds(1300);
    tw.RunFor(1.05);
    EXPECT_EQ(lives->currentLives, 3);
    // Of the 1300 s one life takes 1200, and the remaining 100 shorten the wait for the next one
    // to 1100.
    EXPECT_NEAR(StoredDue() - Now(), 1100, 1.5);
}

TEST_F(Lives, AddingAtTheMaximumChangesNothingNotEvenTheWindowLabel) {
    Load();
    // A marker text: if the add at the maximum wrote the label at all, even with the same number,
    // the marker would be gone.
    windowLabel->SetText("untouched");
    lives->refillOneLife();
    EXPECT_EQ(lives->currentLives, 5);
    EXPECT_EQ(windowLabel->text(), "untouched");
}

TEST_F(Lives, ALifeGivenBackDuringARunKeepsTheDueMomentAndOnTheMenuRestartsIt) {
    Load(false);
    Spend(3);
    const double due = StoredDue();
    clock->AdvanceSeconds(300);
    lives->refillOneLife();
    EXPECT_EQ(StoredDue(), due);
    EXPECT_EQ(windowLabel->text(), "3");
    menu->SetActive(true);
    lives->refillOneLife();
    // With the menu showing, the 300 s already waited are dropped and the next life is a full 1200
    // s away again.
    EXPECT_NEAR(StoredDue(), Now() + 1200, 1e-3);
    EXPECT_EQ(windowLabel->text(), "4");
}

TEST_F(Lives, FullRefillSecondsCountEveryMissingLife) {
    Load();
    EXPECT_EQ(lives->getFullRefillSecondsLeft(), 0);
    Spend(3);
    clock->AdvanceSeconds(1100);
    // The next life is 1200 - 1100 = 100 s away and the two after it take 1200 s each, which makes
    // 2500.
    EXPECT_NEAR(lives->getFullRefillSecondsLeft(), 2500, 1e-3);
}

TEST_F(Lives, UnlimitedLivesShowInfinityAndTheirTimeThenEnd) {
    Load();
    Spend(2);
    lives->getUnlimitedLives();
    EXPECT_EQ(lives->currentLives, 5);
    EXPECT_TRUE(lives->isUnlimitedLives());
    // This is a question for the caller to ask. looseOneLife does not ask it itself, so the spend
    // further down still takes a life.
    EXPECT_FALSE(lives->canLooseLife());
    tw.RunFor(1.05);
    EXPECT_EQ(count->text(), "\u221E");
    EXPECT_EQ(timer->text(), "2 hrs");
    // Spending still spends while unlimited.
    Spend(1);
    EXPECT_EQ(lives->currentLives, 4);
    clock->AdvanceSeconds(7200);
    tw.RunFor(1.05);
    EXPECT_EQ(Stored("lm_unlimited_timestamp"), "0");
    EXPECT_FALSE(lives->isUnlimitedLives());
    EXPECT_FALSE(lives->IsInvoking("checkUnlimitedTime"));
    EXPECT_EQ(count->text(), "5") << "the refill check has caught up in the same two hours";
}

TEST_F(Lives, ExtraSlotsRaiseTheMaximumAndFillIt) {
    Load();
    lives->getExtraLifeSlot();
    lives->getExtraLifeSlot();
    // Each slot raises the maximum by one and fills the lives up to it: 5 + 2 = 7.
    EXPECT_EQ(lives->getMaxNumberOfLives(), 7);
    EXPECT_EQ(lives->currentLives, 7);
    EXPECT_FALSE(lives->canGetExtraLifeSlot());
    lives->getExtraLifeSlot();
    EXPECT_EQ(PlayerPrefs::GetInt("lm_extra_slots"), 3) << "the limit is the caller's test";
}

struct FormatCase {
    double seconds;
    const char* shown;
};

class LivesFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LivesFormat, ShowsMinutesAndSecondsBelowAnHourElseHoursRoundedUp) {
    EXPECT_EQ(LivesManager::secondsToTimeFormatter(GetParam().seconds), GetParam().shown);
}

// Below an hour the seconds are rounded to the nearest whole, with halves going to the even
// number: 0.5 gives 0:00 and 1.5 gives 0:02. The choice of format looks at the unrounded value, so
// 3599.5 is still below an hour and shows as 60:00, while 3600 shows as 1 hrs. Hours are rounded
// up, which makes 3601 already 2 hrs. Negative time shows as 0:00.
INSTANTIATE_TEST_SUITE_P(Boundaries, LivesFormat,
                         ::testing::Values(FormatCase{1199.6, "20:00"}, FormatCase{75, "1:15"},
                                           FormatCase{59.4, "0:59"}, FormatCase{0.5, "0:00"},
                                           FormatCase{1.5, "0:02"}, FormatCase{3599.5, "60:00"},
                                           FormatCase{3599.4, "59:59"}, FormatCase{3600, "1 hrs"},
                                           FormatCase{3601, "2 hrs"}, FormatCase{7199, "2 hrs"},
                                           FormatCase{-3, "0:00"}));

}  // namespace
