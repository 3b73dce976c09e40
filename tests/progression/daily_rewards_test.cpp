// The daily rewards in the shipped game scene: the midnight timer, each day's claim, the double,
// the seventh day, missed days and a stored time that does not read back.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/device/culture.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "progression/daily_rewards.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

// Plays the shipped game scene on a fake clock and follows the reward timer from its arming, over
// a local midnight, to the claim. Loading the scene again counts as a new start of the game:
// stored values and the clock carry over, while Start fetches the gui and calendar pointers anew.
// A typical test calls Eligible, changes the stored values and then calls NextDay, whose start
// picks them up. Values written after that start are not what the window was built from.
class DailyRewards : public ::testing::Test {
protected:
    void SetUp() override {
        clock = &tw.UseFakeClock();
        // With an offset of two hours 21:30 local is 19:30 UTC, and midnight UTC is 02:00 local. A
        // timer reckoned in UTC would therefore not pass for one that ends at the local midnight.
        clock->SetUtcOffsetSeconds(2 * 3600);
        clock->SetLocalNow(DateTime(2025, 3, 10, 21, 30, 0));
    }
    void Start() {
        ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
        tw.StepFrames(2);
        gui = GUIManager::Instance();
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(gui->rewardsManager && gui->rewardSystem && gui->rewardsWindow);
        calendar = gui->rewardsManager.get();
    }
    // A player who has opened the store, with the timer armed at a first start.
    void Eligible() {
        // Stored ahead of the start, because without this flag a start only moves the timer on and
        // opens no window.
        PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
        Start();
    }
    // Reads the stored text back as a time. If it does not parse, the test is marked as failed but
    // goes on with a default DateTime, since a fatal assertion cannot return a value.
    DateTime Due() {
        DateTime due;
        EXPECT_TRUE(Culture::ParseIso8601(PlayerPrefs::GetString("MidnightTime"), due));
        return due;
    }
    // A closed window stays active and rests at scale 0, so the active flag alone would report it
    // as open. The scale has to be past one half as well.
    bool WindowShows() {
        return gui->rewardsWindow->activeSelf() && gui->rewardsWindow->transform()->localScale().x > 0.5f;
    }
    // Counts from the fixed 10th and not from the current clock: the default gives 09:00 on the
    // 11th, and 5 gives the 15th. A second call with the same argument does not move the day.
    void NextDay(int days = 1) {
        clock->SetLocalNow(DateTime(2025, 3, 10 + days, 9, 0, 0));
        Start();
    }

    engine::testing::TestWorld tw;
    FakeClock* clock = nullptr;
    GUIManager* gui = nullptr;
    RewardsManager* calendar = nullptr;
};

TEST_F(DailyRewards, TheFirstStartArmsTheTimerForTheComingMidnightAndShowsNoWindow) {
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardsWindow"), 1);
    EXPECT_EQ(Due(), DateTime(2025, 3, 11, 0, 0, 0));
    // The first 19 characters hold the date and the time to the second. What follows them in the
    // stored text is left out of the comparison.
    EXPECT_EQ(PlayerPrefs::GetString("MidnightTime").substr(0, 19), "2025-03-11T00:00:00");
    EXPECT_FALSE(WindowShows());
}

TEST_F(DailyRewards, UntilTheStoreWasOpenedEveryStartMovesTheTimeAndNoWindowOpens) {
    Start();
    NextDay();
    EXPECT_FALSE(WindowShows());
    // The timer armed on the 10th ran out at midnight, nine hours before this start. As the store
    // was never opened, the start moves it to the midnight that begins the 12th instead of showing
    // the window.
    EXPECT_EQ(Due().Date(), DateTime(2025, 3, 12));
    PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
    clock->SetLocalNow(DateTime(2025, 3, 11, 23, 59, 0));
    Start();
    EXPECT_FALSE(WindowShows()) << "before the local midnight";
    clock->SetLocalNow(DateTime(2025, 3, 12, 0, 1, 0));
    Start();
    EXPECT_TRUE(WindowShows());
    EXPECT_TRUE(gui->shadowWinMain->gameObject()->activeSelf());
}

TEST_F(DailyRewards, ClaimingADayBanksItsCoinsCountsUpAdvancesAndReArms) {
    Eligible();
    PlayerPrefs::SetInt("coins", 100);
    // The stored number counts from 0, so 2 is the third day and also the index into the
    // calendar's arrays.
    PlayerPrefs::SetInt("CurrentDailyReward", 2);
    NextDay();
    ASSERT_TRUE(WindowShows());
    const int amount = calendar->rewardAmount[2];
    EXPECT_EQ(calendar->rewardsText[2]->text(), Str(amount));
    // Index 1 is the day before, already claimed: its bag is hidden and its reward object is
    // shown.
    EXPECT_FALSE(calendar->bags[1]->activeSelf());
    EXPECT_TRUE(calendar->rewards[1]->activeSelf());
    calendar->ClaimDailyReward();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100 + amount);
    // coinCounter2 jumps to the new balance at once, whereas coinCounter climbs to it number by
    // number in the checks below.
    EXPECT_EQ(gui->coinCounter2->text(), Str(100 + amount));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDailyReward"), 3);
    tw.Step();
    EXPECT_EQ(gui->coinCounter->text(), "100") << "the first label counts up from the old balance";
    tw.RunFor(0.5);
    EXPECT_NE(gui->coinCounter->text(), Str(100 + amount)) << "one number every 0.01 s, one a frame";
    tw.RunFor(1.5);
    EXPECT_EQ(gui->coinCounter->text(), Str(100 + amount));
    EXPECT_LT(gui->rewardsWindow->transform()->localScale().x, 0.01f);
    EXPECT_TRUE(gui->rewardsWindow->activeSelf()) << "the window rests at scale 0";
    EXPECT_FALSE(gui->shadowWinMain->gameObject()->activeSelf());
    EXPECT_EQ(Due(), DateTime(2025, 3, 12, 0, 0, 0));
}

TEST_F(DailyRewards, AfterAClaimTheMenuUnderTheClosedWindowTakesTaps) {
    Eligible();
    NextDay();
    ASSERT_TRUE(WindowShows());
    calendar->ClaimDailyReward();
    // Gives the window time to shrink to scale 0. It stays active there, so the tap below shows
    // that it no longer catches input meant for the menu.
    tw.RunFor(2.0);
    engine::testing::ClickAt(tw, {640, 135});  // Play
    tw.StepFrames(3);
    ASSERT_NE(LevelManager::Existing(), nullptr);
    EXPECT_TRUE(LevelManager::Existing()->StartGame);
}

TEST_F(DailyRewards, MissedDaysOfferTheNextDayInOrder) {
    Eligible();
    PlayerPrefs::SetInt("CurrentDailyReward", 1);
    // The timer was due at the start of the 11th and the player returns on the 15th. The stored
    // day goes from 1 to 2: the gap neither skips days nor starts the calendar over.
    NextDay(5);
    ASSERT_TRUE(WindowShows());
    calendar->ClaimDailyReward();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDailyReward"), 2);
}

TEST_F(DailyRewards, TheSeventhDayGivesACalendarAnimalAndStartsOverAtDayOne) {
    Eligible();
    PlayerPrefs::SetInt("CurrentDailyReward", 6);
    NextDay();
    ASSERT_TRUE(WindowShows());
    ASSERT_FALSE(calendar->animals.empty());
    EXPECT_FALSE(calendar->doublebutton->activeSelf()) << "no double on the seventh day";
    // Remembered so that the equality below shows the animal was given instead of coins and not on
    // top of them.
    const int coins = PlayerPrefs::GetInt("coins", 0);
    calendar->ClaimDailyReward();
    ASSERT_TRUE(calendar->selectedAnimal);
    EXPECT_TRUE(calendar->selectedAnimal->blockedByDailyReward);
    EXPECT_EQ(PlayerPrefs::GetInt(calendar->selectedAnimal->animalName + "Item"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDailyReward"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), coins);
    // The timer stays due: the window comes again at the next start, on day one.
    Start();
    EXPECT_TRUE(WindowShows());
}

TEST_F(DailyRewards, TheSeventhDayWithEveryCalendarAnimalOwnedGivesTwoHundredCoins) {
    // Stored before the scene loads, so that the calendar finds no animal left to give. The
    // assertion on the empty list fails if the scene has a calendar animal not named here.
    for (const char* name : {"BlackPug", "Green", "Penguin", "Red"})
        PlayerPrefs::SetInt(std::string(name) + "Item", 1);
    Eligible();
    PlayerPrefs::SetInt("CurrentDailyReward", 6);
    PlayerPrefs::SetInt("coins", 5);
    NextDay();
    ASSERT_TRUE(calendar->animals.empty());
    calendar->ClaimDailyReward();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 205);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDailyReward"), 0);
    // Paid in coins, the seventh day re-arms the timer, unlike the claim that gives an animal and
    // leaves it due.
    EXPECT_EQ(Due().Date(), DateTime(2025, 3, 12));
}

TEST_F(DailyRewards, WithoutConsentTheDoubleButtonIsHidden) {
    Eligible();
    NextDay();
    EXPECT_FALSE(calendar->doublebutton->activeSelf());
}

TEST_F(DailyRewards, AWatchedVideoDoublesTheDaysCoinsAndMarksTheTile) {
    Eligible();
    PlayerPrefs::SetInt("CurrentDailyReward", 4);
    PlayerPrefs::SetInt("coins", 0);
    NextDay();
    gui->doubleRewardVideo = 3;
    // Reports the result of a video directly, with no video played: true grants the doubled coins,
    // false grants nothing.
    gui->RewardType(true);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2 * calendar->rewardAmount[4]);
    EXPECT_TRUE(calendar->x2[4]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDailyReward"), 5);
    // A video that did not play grants nothing and leaves the window open.
    PlayerPrefs::SetInt("coins", 0);
    Start();
    gui->doubleRewardVideo = 3;
    gui->RewardType(false);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
}

TEST_F(DailyRewards, AStoredTimeThatDoesNotReadBackReArmsTheTimer) {
    Eligible();
    // Not in the ISO 8601 form that the timer reads. Taken as day and month it would already be
    // past at the next start and open the window, so a closed window shows that the text was
    // rejected and not guessed at.
    PlayerPrefs::SetString("MidnightTime", "11/03/2025 00:00:00");
    NextDay();
    EXPECT_FALSE(WindowShows());
    EXPECT_EQ(Due(), DateTime(2025, 3, 12, 0, 0, 0));
    EXPECT_TRUE(tw.log().Contains("does not read back"));
}

}  // namespace
