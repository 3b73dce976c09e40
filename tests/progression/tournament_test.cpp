// The leaderboard reports and the weekly tournament against the games service stand-in: the
// tournament value, the base fetch, the ranking read, the checked board tables, consent, and the
// prize rule at the week change.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/services/games_service.h"
#include "engine/storage/player_prefs.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/social_manager.h"
#include "run/game_controll.h"
#include "tests/support/test_world.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

constexpr const char* kTour = "leaderboard_tb_tournament";
// Has to match the id under which the service keeps the signed-in player's entry, "local:" plus
// the name passed to SetLocalUser, so that a seeded score counts as the player's own.
constexpr const char* kMe = "local:Ann";

// Records the prize window's opening instead of showing it (the window has its own tests).
class PrizeRecorder : public GUIManager {
public:
    void EndTournamentPrice(int place, int coins, int kind) override {
        opened.push_back({place, coins, kind});
    }
    std::vector<std::array<int, 3>> opened;
};

// Tournament values pack the week and its points as week times 1,000,000 plus points, so 310000057
// is week 310 with 57 points, and a newer week outranks an older one. Tests act through
// ScoreReportManager or the hub, step frames where an answer is due, and read the board directly
// from GamesService.
class TournamentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GamesService::Instance().Reset();
        PlayerPrefs::SetInt("allowDataCollection", 1);
        // With a fake clock the real calendar cannot turn the week while a test runs.
        tw.UseFakeClock();
        tw.LoadCodeScene("TB_Gameplay", [&](World&, const std::string&) {
            gui = tw.Make("UICamera")->AddComponent<PrizeRecorder>();
            scores = tw.Make("SocialPrefab")->AddComponent<ScoreReportManager>();
            // The index is the level number. Entry 2 is empty and the table ends at 3, so there is
            // a level without a board and there are levels beyond the table.
            scores->leaderboardID = {"leaderboard_tb_levels", "leaderboard_level_1", "",
                                     "leaderboard_level_3"};
            scores->tournamentLeaderboards = {kTour};
            tw.Make("GameControll")->AddComponent<GameControll>();
            return true;
        });
        hub = GameControll::instance.get();
        hub->weekOfYear = 310;
        PlayerPrefs::SetInt("weekOfYearPP", 310);
        PlatformGamesService::SetLocalUser(true, "Ann");
    }
    void TearDown() override {
        PlatformGamesService::SetLocalUser(false);
        GamesService::Instance().Reset();
    }
    BoardScores Board(const std::string& id = kTour) { return GamesService::Instance().ReadBoard(id); }
    int64_t OwnValue() {
        BoardScores b = Board();
        return b.own ? b.own->value : -1;
    }

    engine::testing::TestWorld tw;
    GameControll* hub = nullptr;
    PrizeRecorder* gui = nullptr;
    ScoreReportManager* scores = nullptr;
};

TEST_F(TournamentTest, ReportSendsTheBasePlusThisWeeksCounterAndReadsTheRanking) {
    GamesService::Instance().SeedScore(kTour, "b", "Bob", 310000100);
    GamesService::Instance().SeedScore(kTour, "c", "Cy", 309999999);  // last week's best
    PlayerPrefs::SetInt("TSPP", 310000000);
    PlayerPrefs::SetInt("EndlessCoins", 57);  // 310 mod 4 = 2: a coins week
    // A filled flags counter exposes a wrong choice: week 310 must add the 57 coins, and adding
    // the flags would give 310000900.
    PlayerPrefs::SetInt("EndlessFlags", 900);
    scores->ReportTournament();
    // TS is set by the call itself; the board and the ranking prefs follow in later frames.
    EXPECT_EQ(scores->TS, 310000057);
    tw.StepFrames(3);
    EXPECT_EQ(OwnValue(), 310000057);
    // The own 310000057 lies between 310000100 and 309999999, which makes it rank 2 of 3. The kind
    // code below is 310 mod 4 = 2.
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalScores", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("OldTournament", -1), 2);
    EXPECT_EQ(scores->leaderboardString, kTour);
}

struct BaseCase {
    const char* name;
    int64_t ownEntry;  // -1: no entry; the board also holds another player of this week
    bool emptyBoard;
    int64_t boardAfter;
    int tsAfter;  // the base reported, or this week's entry when nothing is reported
};

TEST_F(TournamentTest, BaseFetchRegistersTheWeekUnlessThisWeeksEntryIsThere) {
    const BaseCase cases[] = {
        {"empty board", -1, true, 310000000, 310000000},
        {"no own entry", -1, false, 310000000, 310000000},
        {"older week", 309000420, false, 310000000, 310000000},
        {"this week", 310000420, false, 310000420, 310000420},
    };
    for (const BaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        GamesService::Instance().Reset();
        PlatformGamesService::SetLocalUser(true, "Ann");
        // The base and the board name are emptied so that what they hold afterwards comes from
        // this case. A name still empty at the end means that nothing was reported.
        PlayerPrefs::DeleteKey("TSPP");
        scores->leaderboardString.clear();
        if (!c.emptyBoard) GamesService::Instance().SeedScore(kTour, "b", "Bob", 310000005);
        if (c.ownEntry >= 0) GamesService::Instance().SeedScore(kTour, kMe, "Ann", c.ownEntry);
        scores->GetTournamentScore();
        tw.StepFrames(4);
        EXPECT_EQ(OwnValue(), c.boardAfter);
        EXPECT_EQ(scores->TS, c.tsAfter);
        EXPECT_EQ(scores->leaderboardString, c.tsAfter == 310000000 ? kTour : "");
        // This week's entry keeps the base at the week's own: its points are in the counter.
        EXPECT_EQ(PlayerPrefs::GetInt("TSPP", -1), 310000000);
    }
}

TEST_F(TournamentTest, RankingReadWritesTheKindCodeOfTheEntrysWeek) {
    // The week is the value's millions and the code is the week mod 4, with 0 written as 4: 308
    // gives 4, 309 gives 1, 310 gives 2 and 311 gives 3.
    struct {
        int64_t value;
        int code;
    } cases[] = {{308000010, 4}, {309000001, 1}, {310000000, 2}, {311000000, 3}};
    for (auto c : cases) {
        GamesService::Instance().SeedScore(kTour, kMe, "Ann", c.value);
        scores->GetRanking();
        tw.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("OldTournament", -1), c.code) << c.value;
        EXPECT_EQ(scores->TS, c.value);
    }
    // An empty board leaves the last read alone.
    GamesService::Instance().Reset();
    PlayerPrefs::SetInt("UserRanking", 7);
    scores->GetRanking();
    tw.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 7);
    // The 3 is left over from the last row, week 311.
    EXPECT_EQ(PlayerPrefs::GetInt("OldTournament", -1), 3);
}

TEST_F(TournamentTest, LevelReportsTruncateAndALevelWithoutABoardIsSkipped) {
    // Fractions are cut towards zero: 12.9 is sent as 12 and -3.7 as -3, where rounding down would
    // give -4.
    scores->ReportScore(12.9, 3, false);
    scores->ReportScore(-3.7, 1, false);
    scores->ReportScore(5, 2, false);   // the table's entry is empty
    scores->ReportScore(5, 61, false);  // beyond the table
    scores->ReportScore(5, -1, false);
    scores->ReportScore(5, 1, true);  // the tournament table has one entry
    tw.Step();
    EXPECT_EQ(Board("leaderboard_level_3").own->value, 12);
    EXPECT_EQ(Board("leaderboard_level_1").own->value, -3);
    // Names the last board that was really reported to; the four skipped calls after it leave it
    // alone.
    EXPECT_EQ(scores->leaderboardString, "leaderboard_level_1");
    EXPECT_TRUE(tw.log().Contains("leaderboardID has no board for entry 61"));
    EXPECT_TRUE(tw.log().Contains("tournamentLeaderboards has no board for entry 1"));
    // A missing tournament entry does not fall back to entry 0, so the one real board stays empty.
    EXPECT_EQ(Board(kTour).total, 0);
}

TEST_F(TournamentTest, WithoutConsentOrSignInNothingIsReportedOrRead) {
    // The 9 is a marker that a ranking read would replace. The first half has a sign-in without
    // consent, the second consent without a sign-in.
    PlayerPrefs::SetInt("UserRanking", 9);
    PlayerPrefs::SetInt("allowDataCollection", 0);
    scores->ReportTournament();
    scores->ReportScore(4, 1, false);
    tw.StepFrames(3);
    EXPECT_EQ(Board(kTour).total, 0);
    EXPECT_EQ(Board("leaderboard_level_1").total, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 9);

    PlayerPrefs::SetInt("allowDataCollection", 1);
    PlatformGamesService::SetLocalUser(false);
    scores->ReportTournament();
    tw.StepFrames(3);
    EXPECT_TRUE(tw.log().Contains("Failed to report score"));
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 9);
}

TEST_F(TournamentTest, TheRankingIsReadEvenWhenTheSceneGoesBeforeTheAnswer) {
    PlayerPrefs::SetInt("TSPP", 310000000);
    PlayerPrefs::SetInt("EndlessCoins", 3);
    scores->ReportTournament();
    // The scene and its ScoreReportManager go before a frame can bring the answer, so scores is
    // stale from here and the ranking must reach the prefs without it.
    tw.LoadCodeScene("Other", [](World&, const std::string&) { return true; });
    tw.StepFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("UserRanking", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalScores", -1), 1);
}

TEST_F(TournamentTest, BoardButtonsOpenTheCurrentLevelsBoardAllBoardsAndTheTournamentBoard) {
    auto* social = GameObject::Find("SocialPrefab")->AddComponent<SocialManager>();
    PlayerPrefs::SetInt("InternetReachable", 1);
    // Five button calls leave three journal entries, since levels 2 and 70 open nothing instead of
    // falling back to another board.
    for (int level : {3, 2, 70}) {  // level 2's entry is empty, 70 is beyond the table
        hub->currentLevel = level;
        social->Showleaderboard();
    }
    social->ShowleaderboardsAll();
    scores->ShowTS();
    EXPECT_EQ(
        GamesService::Instance().uiJournal(),
        (std::vector<std::string>{"board leaderboard_level_3", "boards", "board leaderboard_tb_tournament"}));
    EXPECT_TRUE(GamesService::Instance().uiOpen());
}

TEST_F(TournamentTest, PrizeByTheLastRankAtTheWeekChange) {
    // The rows test both edges of the shared bands: ranks 4 to 20 give 600, 21 to 50 give 400 and
    // 51 to 100 give 100, while 101 gives nothing. Ranks 0 and -1 win nothing either, and rank 1
    // at level 8 goes without the prize it gets at level 9.
    struct {
        int rank;
        int maxLevel;
        int place;  // 0: no window
        int coins;
    } cases[] = {{1, 9, 1, 3000}, {2, 9, 2, 2000}, {3, 9, 3, 1000}, {4, 9, 4, 600},   {20, 9, 4, 600},
                 {21, 9, 5, 400}, {50, 9, 5, 400}, {51, 9, 6, 100}, {100, 9, 6, 100}, {101, 9, 0, 0},
                 {0, 9, 0, 0},    {-1, 9, 0, 0},   {1, 8, 0, 0}};
    // Worked out from the same clock as the hub's own week, so week - 1 in "Oldweek" is seen as a
    // change.
    const int week = hub->ComputeWeekOfYear(Clock::Current().Now());
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << c.rank << ", level " << c.maxLevel);
        gui->opened.clear();
        PlayerPrefs::SetInt("UserRanking", c.rank);
        PlayerPrefs::SetInt("EnterTournament", 1);
        // The hub's update stores the current week here, so each row sets it back; otherwise the
        // next row would see no change of week and open no window.
        PlayerPrefs::SetInt("Oldweek", week - 1);
        PlayerPrefs::SetInt("EndlessCoins", 40);
        hub->maxLevel = c.maxLevel;
        hub->updateActualReferences();
        // The counters start the new week at 0.
        EXPECT_EQ(hub->weekOfYear, week);
        EXPECT_EQ(PlayerPrefs::GetInt("EndlessCoins", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Oldweek", -1), week);
        if (c.place == 0) {
            EXPECT_TRUE(gui->opened.empty());
        } else {
            ASSERT_EQ(gui->opened.size(), 1u);
            EXPECT_EQ(gui->opened[0][0], c.place);
            EXPECT_EQ(gui->opened[0][1], c.coins);
            // Unlike the codes 1 to 4 in "OldTournament", the window's kind is the plain
            // remainder, 0 to 3, of the week the hub has just moved to.
            EXPECT_EQ(gui->opened[0][2], hub->weekOfYear % 4);
        }
    }
    // Not joined: no prize, whatever the rank.
    gui->opened.clear();
    PlayerPrefs::SetInt("EnterTournament", 0);
    PlayerPrefs::SetInt("UserRanking", 1);
    PlayerPrefs::SetInt("Oldweek", week - 1);
    hub->updateActualReferences();
    EXPECT_TRUE(gui->opened.empty());
}

}  // namespace
