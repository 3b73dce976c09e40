/*
 * Checks that GamesService keeps scores and achievement progress, ranks them, and delivers its
 * answers through callbacks on a later frame. The service is a single instance shared by the whole
 * process, so the fixture resets it around each test. A test typically signs a player in, reports
 * or loads, and then steps the world, because the callbacks run during that step. ReadBoard and
 * ReadAchievements return their result directly, which lets a test look at stored values without a
 * callback. The later tests cover reopening a file store, callbacks that change the world, and the
 * leaderboard overlay.
 */
#include "engine/services/games_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

class GamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override { gs().Reset(); }
    void TearDown() override { gs().Reset(); }
    static GamesService& gs() { return GamesService::Instance(); }

    TestWorld tw;
};

TEST_F(GamesServiceTest, BoardRanksByBestValueWithTiesToTheEarlierReport) {
    gs().SeedScore("tour", "a", "Ann", 500);
    gs().SeedScore("tour", "b", "Bob", 300);
    gs().SetPlayer("me", "Me");
    std::vector<bool> answers;
    gs().ReportScore(300, "tour", [&](bool ok) { answers.push_back(ok); });
    // A lower value later keeps the best; it still answers success.
    gs().ReportScore(100, "tour", [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answers come on a later frame, never inside the call";
    tw.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));

    std::optional<BoardScores> loaded;
    gs().LoadScores("tour", [&](const BoardScores& b) { loaded = b; });
    tw.Step();
    ASSERT_TRUE(loaded);
    // The player's best of 300 ties with Bob's but was reported later, so the order is Ann 500,
    // Bob 300, Me 300, and the player's own rank is 3.
    ASSERT_EQ(loaded->total, 3);
    EXPECT_EQ(loaded->scores[0].displayName, "Ann");
    EXPECT_EQ(loaded->scores[1].displayName, "Bob");  // reached 300 first
    ASSERT_TRUE(loaded->own);
    EXPECT_EQ(loaded->own->rank, 3);
    EXPECT_EQ(loaded->own->value, 300);

    // Passing the others moves the player up; another board is separate.
    gs().ReportScore(501, "tour", nullptr);
    gs().ReportScore(7, "level_1", nullptr);
    tw.Step();
    BoardScores now = gs().ReadBoard("tour");
    ASSERT_TRUE(now.own);
    EXPECT_EQ(now.own->rank, 1);
    EXPECT_EQ(gs().ReadBoard("level_1").total, 1);
}

TEST_F(GamesServiceTest, ReportsFailWhileSignedOutOrScriptedAndStoreNothing) {
    std::vector<bool> answers;
    // No player is set yet, so this report and the next one fail. The two after SetPlayer fail for
    // other reasons: a scripted result for "tour" and an empty board id.
    gs().ReportScore(10, "tour", [&](bool ok) { answers.push_back(ok); });
    gs().ReportProgress("ach", 100, [&](bool ok) { answers.push_back(ok); });
    gs().SetPlayer("me", "Me");
    gs().ScriptReportResult("tour", false);
    gs().ReportScore(10, "tour", [&](bool ok) { answers.push_back(ok); });
    gs().ReportScore(10, "", [&](bool ok) { answers.push_back(ok); });
    tw.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(gs().ReadBoard("tour").total, 0);
    EXPECT_TRUE(gs().ReadAchievements("me").empty());

    gs().ScriptReportResult("tour", true);
    gs().ReportScore(10, "tour", [&](bool ok) { answers.push_back(ok); });
    tw.Step();
    EXPECT_TRUE(answers.back());

    // Signed out, a board load has no own entry.
    gs().SetPlayer("", "");
    std::optional<BoardScores> loaded;
    gs().LoadScores("tour", [&](const BoardScores& b) { loaded = b; });
    tw.Step();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->total, 1);
    EXPECT_FALSE(loaded->own);
}

TEST_F(GamesServiceTest, AchievementsKeepTheHighestPercent) {
    gs().SetPlayer("me", "Me");
    gs().ReportProgress("dist", 50, nullptr);
    gs().ReportProgress("dist", 25, nullptr);
    gs().ReportProgress("pug", 250, nullptr);  // clamped to 100
    std::vector<AchievementProgress> list;
    gs().LoadAchievements([&](const std::vector<AchievementProgress>& l) { list = l; });
    tw.Step();
    // Three reports leave two entries because both "dist" reports share one, where 50 followed by
    // 25 keeps 50.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "dist");
    EXPECT_DOUBLE_EQ(list[0].percent, 50);
    EXPECT_TRUE(list[1].completed());
}

TEST_F(GamesServiceTest, FileStoreKeepsBoardsAcrossReopenAndTakesIdsAsData) {
    const auto dir = std::filesystem::temp_directory_path() / ("tb_games_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "games_service.sqlite").string();
    ASSERT_TRUE(gs().OpenStore(file));
    gs().SetPlayer("me", "O'Brien");
    // The quote in this id would end a string literal if the id were pasted into an SQL statement.
    // Finding the score again under exactly this id shows that it is handled as plain data.
    const std::string hostile = "x'); DROP TABLE scores; --";
    gs().ReportScore(42, hostile, nullptr);
    gs().ReportProgress(hostile, 100, nullptr);
    tw.Step();

    // Moving to a memory store and finding the board empty there proves that the values read after
    // reopening come from the file, not from anything the service still held.
    gs().OpenStore(":memory:");
    EXPECT_EQ(gs().ReadBoard(hostile).total, 0);
    ASSERT_TRUE(gs().OpenStore(file));
    BoardScores board = gs().ReadBoard(hostile);
    ASSERT_EQ(board.total, 1);
    EXPECT_EQ(board.scores[0].displayName, "O'Brien");
    EXPECT_EQ(board.scores[0].value, 42);
    EXPECT_EQ(gs().ReadAchievements("me").size(), 1u);

    // A store that cannot be opened falls back to memory and keeps working.
    EXPECT_FALSE(gs().OpenStore((dir / "missing" / "x.sqlite").string()));
    gs().ReportScore(1, "b", nullptr);
    // No step is needed before this read: the score is stored within ReportScore, and only the
    // answer waits for a frame.
    EXPECT_EQ(gs().ReadBoard("b").total, 1);
    gs().Reset();
    std::filesystem::remove_all(dir);
}

TEST_F(GamesServiceTest, AnswersSkipDestroyedOwnersAndMayDestroyAndReportFromInside) {
    gs().SetPlayer("me", "Me");
    GameObject* owner = tw.Make("Owner");
    GameObject* victim = tw.Make("Victim");
    int dropped = 0, inner = 0;
    // RestOwner ties the callback to an object that is destroyed before the step, so the callback
    // is skipped and dropped stays 0.
    gs().ReportScore(
        1, "tour", [&](bool) { ++dropped; }, RestOwner(owner));
    DestroyImmediate(owner);
    gs().ReportScore(2, "tour", [&](bool) {
        Destroy(victim);
        tw.Make("Added");
        gs().ReportScore(3, "tour", [&](bool ok) { inner += ok; });
        gs().LoadScores("tour", [&](const BoardScores& b) { inner += b.own && b.own->value == 3; });
    });
    tw.Step();
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_NE(GameObject::Find("Added"), nullptr);
    // Requests made inside a callback are not answered in the same step. On the next one the
    // report adds 1 and the load adds 1, because the own value has by then risen from 2 to 3.
    EXPECT_EQ(inner, 0);
    tw.Step();
    EXPECT_EQ(inner, 2);
}

TEST_F(GamesServiceTest, BoardScreenListsRanksMarksThePlayerAndClosesByItsButton) {
    // Scores run from 100 for P0 down to 89 for P11, so the player's 5 takes rank 13, outside the
    // ten listed rows.
    for (int i = 0; i < 12; ++i)
        gs().SeedScore("tour", "p" + std::to_string(i), "P" + std::to_string(i), 100 - i);
    gs().SetPlayer("me", "Me");
    gs().ReportScore(5, "tour", nullptr);
    tw.Step();
    gs().ShowLeaderboardUI("tour");
    tw.Step();
    EXPECT_EQ(gs().uiJournal(), (std::vector<std::string>{"board tour"}));
    Text* first = LabelAt("GamesServiceOverlay/Panel/Row0/Label");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "1.  P0   100");
    // Ten rows, then the player's own row at its rank, marked.
    Text* own = LabelAt("GamesServiceOverlay/Panel/Row10/Label");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text(), "13.  Me   5");
    EXPECT_NE(GameObject::Find("GamesServiceOverlay/Panel/Row10")->GetComponent<Image>(), nullptr);

    ASSERT_TRUE(ClickPath(tw, "GamesServiceOverlay/Panel/Close"));
    tw.Step();
    EXPECT_FALSE(gs().uiOpen());
    EXPECT_EQ(GameObject::Find("GamesServiceOverlay"), nullptr);
}

}  // namespace
