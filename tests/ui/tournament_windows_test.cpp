// The tournament windows of the game scene: the invitation and joining, the prize window opened by
// the prize rule at the week change, and the coin count-up when it closes.

#include "engine/device/clock.h"
#include "engine/services/games_service.h"
#include "engine/ui/graphic.h"
#include "tests/ui/screens_fixture.h"

using namespace engine;
using screens_test::GameplayScene;

namespace {

// Plays the tournament windows in a loaded game scene and reads the outcome from window states,
// label texts and PlayerPrefs. A test stores its values, loads the scene with a level and a
// consent flag, then lets simulated time pass so that windows can open, shrink or pay. Values
// stored before Load steer what the scene's start does by itself, while direct calls on gui ask
// for a prize without waiting for a week change. Stored values are read with a default of -1 where
// 0 is a real answer.
constexpr const char* kInvite = "UICamera/Canvas/Menu/EndlessTournamentWindow1";
constexpr const char* kPrize = "UICamera/Canvas/Menu/EndlessTournamentWindow2";

class TournamentWindows : public GameplayScene {
protected:
    // Runs ahead of the test body, so the fake clock is in place before any scene is loaded.
    void SetUp() override { tw.UseFakeClock(); }
    bool ShadeOn() { return gui->shadowWinMain && gui->shadowWinMain->gameObject()->activeSelf(); }
};

TEST_F(TournamentWindows, InvitationShowsThisWeeksObjectiveAndJoiningClosesIt) {
    Load(9, true);
    tw.RunFor(0.5);
    const int week = hub->weekOfYear;
    ASSERT_TRUE(Open(gui->endlessTournamentWindow1));
    EXPECT_TRUE(ShadeOn());
    ASSERT_EQ(gui->tournamentRewards.size(), 4u);
    // The week picks one of four pictures by its remainder: week 10 gives index 2, week 8 index 0.
    ASSERT_TRUE(gui->tournamentRewards[week % 4]);
    EXPECT_EQ(gui->currentObjectiveImage->sprite.get(), gui->tournamentRewards[week % 4].get());
    EXPECT_FALSE(Open(gui->RateUsWindow));

    // Its ranking button opens the tournament board's screen over it.
    GamesService::Instance().Reset();
    ASSERT_TRUE(Click(std::string(kInvite) + "/Ranking"));
    // The whole journal is compared, so the Reset has to come before the click.
    EXPECT_EQ(GamesService::Instance().uiJournal(),
              std::vector<std::string>{"board leaderboard_tb_tournament"});
    tw.Step();
    ASSERT_TRUE(Click("GamesServiceOverlay/Panel/Close"));
    tw.Step();
    EXPECT_FALSE(GamesService::Instance().uiOpen());

    ASSERT_TRUE(Click(std::string(kInvite) + "/Join"));
    tw.RunFor(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("EnterTournament", 0), 1);
    EXPECT_FALSE(Open(gui->endlessTournamentWindow1));
    EXPECT_FALSE(ShadeOn());

    // Joined: the next start of the scene shows no invitation.
    Load(9, true);
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->endlessTournamentWindow1));
}

TEST_F(TournamentWindows, NeitherWindowOpensWithoutConsentOrBelowTheTournamentLevel) {
    struct {
        int maxLevel;
        bool consent;
    } cases[] = {{9, false}, {8, true}, {3, true}};
    // The first test opens the invitation with level 9 and consent; the first case here differs in
    // consent alone, the second by one level.
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.maxLevel << ", consent " << c.consent);
        // Cleared each round, because a stored 1 would hide the invitation by itself and prove
        // nothing about level or consent.
        PlayerPrefs::SetInt("EnterTournament", 0);
        Load(c.maxLevel, c.consent);
        tw.RunFor(0.5);
        EXPECT_FALSE(Open(gui->endlessTournamentWindow1));
        if (!c.consent) {
            gui->EndTournamentPrice(1, 3000, 0);
            tw.RunFor(0.5);
            EXPECT_FALSE(Open(gui->endlessTournamentWindow2));
        }
    }
}

TEST_F(TournamentWindows, TheWeekChangePaysByTheLastRankWhenThePrizeWindowCloses) {
    PlayerPrefs::SetInt("EnterTournament", 1);
    PlayerPrefs::SetInt("UserRanking", 21);
    PlayerPrefs::SetInt("Oldweek", 1);
    PlayerPrefs::SetInt("coins", 50);
    Load(9, true);
    tw.RunFor(0.5);
    const int week = hub->weekOfYear;
    ASSERT_TRUE(Open(gui->endlessTournamentWindow2));
    // Rank 21 shows as 5 and is worth 400, so the 50 coins become 450, but the balance stays at 50
    // until the window closes.
    EXPECT_EQ(LabelText(gui->endTournamentText), "5");
    EXPECT_EQ(LabelText(gui->tournamentPrice), "400");
    EXPECT_EQ(PlayerPrefs::GetInt("TournamentReward", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 50);

    // A second press while the window shrinks pays nothing more.
    ASSERT_TRUE(Click(std::string(kPrize) + "/Claim"));
    // Called directly while the first close is still running; a second payment would leave 850.
    gui->CloseNewTournamentWindow();
    tw.RunFor(2.0);
    EXPECT_FALSE(Open(gui->endlessTournamentWindow2));
    EXPECT_FALSE(ShadeOn());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 450);
    EXPECT_EQ(LabelText(gui->coinCounter), "450");
    EXPECT_EQ(PlayerPrefs::GetInt("TournamentReward", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 0);
    // A week divisible by four is stored as 4, not 0.
    EXPECT_EQ(PlayerPrefs::GetInt("OldTournament", -1), week % 4 == 0 ? 4 : week % 4);
}

TEST_F(TournamentWindows, PrizeCountUpRisesInStepsOfSixAndEndsExactlyOnTheTarget) {
    Load(9, true);
    PlayerPrefs::SetInt("coins", 1000);
    gui->EndTournamentPrice(6, 100, 0);
    tw.RunFor(0.5);
    gui->CloseNewTournamentWindow();
    std::vector<std::string> shown;
    // Steps count from 1, so 0 can mean that nothing has been paid yet.
    int paidAtStep = 0;
    for (int i = 1; i <= 30; ++i) {
        tw.Step(0.01);
        const std::string now = LabelText(gui->coinCounter);
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        if (!paidAtStep && PlayerPrefs::GetInt("coins", 0) != 1000) paidAtStep = i;
    }
    // 17 steps of 0.01 s show 1000, 1006, ... 1096 (the last within the frame that pays), then
    // the stored balance.
    std::vector<std::string> expected;
    // Sixteen values, 1000 to 1090, fill the first sixteen steps. 1096 stays out because the
    // seventeenth step overwrites it with 1100 before the label is read.
    for (int v = 1000; v < 1096; v += 6) expected.push_back(std::to_string(v));
    expected.push_back("1100");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(paidAtStep, 17);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1100);
}

TEST_F(TournamentWindows, ClosingWritesTheKindOfThePaidWeek) {
    Load(9, true);
    for (auto [w, code] :
         {std::pair{4, 4}, std::pair{8, 4}, std::pair{5, 1}, std::pair{6, 2}, std::pair{7, 3}}) {
        PlayerPrefs::SetInt("weekOfYearPP", w);
        gui->EndTournamentPrice(4, 600, w % 4);
        gui->CloseNewTournamentWindow();
        // Read before any frame runs, so the code must be written by the closing call itself.
        EXPECT_EQ(PlayerPrefs::GetInt("OldTournament", -1), code) << "week " << w;
        tw.RunFor(1.0);
    }
}

TEST_F(TournamentWindows, ThePrizeWindowHidesRateUsOfferAndDailyRewardAtOnce) {
    Load(9, true);
    tw.RunFor(0.5);
    if (!gui->animalAdd) gui->animalAdd = Ref<GameObject>(tw.Make("AnimalAdd"));
    for (const Ref<GameObject>& w : {gui->RateUsWindow, gui->animalAdd, gui->rewardsWindow}) {
        ASSERT_TRUE(w);
        w->SetActive(true);
        w->transform()->SetLocalScale({1, 1, 1});
    }
    gui->EndTournamentPrice(1, 3000, 0);
    // No step lies between the call and this check: the windows must go at once, without shrinking
    // first.
    for (const Ref<GameObject>& w : {gui->RateUsWindow, gui->animalAdd, gui->rewardsWindow})
        EXPECT_FALSE(w->activeSelf()) << w->name();
    EXPECT_TRUE(ShadeOn());
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->endlessTournamentWindow2));
    EXPECT_EQ(LabelText(gui->tournamentPrice), "3000");
}

}  // namespace
