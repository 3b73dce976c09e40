// The achievement reports: each family's choice of identifier and percent for a total, the gate
// (signed in and online), and the round trip through the games service stand-in with the
// achievements loaded after an accepted report.

#include "progression/achieves_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/services/games_service.h"
#include "engine/storage/player_prefs.h"
#include "progression/platform_games_service.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Every slot's identifier is the family's short name and the slot number ("run3").
void FillIds(AchievesManager& a) {
    // The pairs hold pointers to the reporter's own lists, so the loop below writes into the
    // reporter itself.
    const std::pair<std::vector<std::string>*, const char*> lists[] = {
        {&a.runAchievementsList, "run"},
        {&a.mathingAchievementsList, "match"},
        {&a.destroyMinesAchievementsList, "mines"},
        {&a.destroyBombsAchievementsList, "bombs"},
        {&a.destroyTNTAchievementsList, "tnt"},
        {&a.destroySawsAchievementsList, "saws"},
        {&a.freeAnimalsAchievementsList, "free"},
        {&a.haveThundroveAchievementsList, "herd"},
        {&a.jumpsDoneAchievementsList, "jumps"},
        {&a.collectGemsAchievementsList, "gems"},
        {&a.thundroveVarietyAchievementsList, "variety"},
        {&a.unlockAnimalsAchievementsList, "unlocked"},
        {&a.unlockSpecialAnimalsAchievementsList, "pug"},
    };
    // Existing slots are overwritten and none are added, so the number of identifiers is still the
    // one the manager gave each list. An identifier such as "run3" then tells in a failure message
    // which family and which slot were picked.
    for (auto& [list, name] : lists)
        for (size_t i = 0; i < list->size(); ++i) (*list)[i] = name + std::to_string(i);
}

// Replaces just the last step, the sending. The choice of slot and the gate still run in the base
// class, while nothing reaches the games service.
class RecordingReporter : public AchievesManager {
public:
    std::vector<std::string> sent;  // "id@percent"

protected:
    void SendReport(const std::string& id, double percent) override {
        // The cast cuts off a fraction, so 25.0 becomes "run5@25". The percents expected in these
        // tests are whole numbers.
        sent.push_back(id + "@" + std::to_string(static_cast<int>(percent)));
    }
};

class Achievements : public ::testing::Test {
protected:
    // Opens both halves of the gate, the signed-in user and the stored online flag. With either
    // one closed, the expected lists would come out empty for the wrong reason.
    void SetUp() override {
        GamesService::Instance().Reset();
        PlatformGamesService::SetLocalUser(true, "Ann");
        PlayerPrefs::SetInt("InternetReachable", 1);
        reporter = tw.Make("SocialPrefab")->AddComponent<RecordingReporter>();
        FillIds(*reporter);
    }
    // The user and the service are shared by the whole process, so they are put back for the tests
    // that follow.
    void TearDown() override {
        PlatformGamesService::SetLocalUser(false);
        GamesService::Instance().Reset();
    }
    // Clears the record first, so the result holds what this one call sent, in order. It is
    // returned as a copy and stays valid when the next call clears the record again.
    std::vector<std::string> Sent(const std::function<void(AchievesManager&)>& call) {
        reporter->sent.clear();
        call(*reporter);
        return reporter->sent;
    }

    engine::testing::TestWorld tw;
    RecordingReporter* reporter = nullptr;
};

using V = std::vector<std::string>;

// One row: a label for the failure message, the call to make and the complete list it must send.
// An empty list means that nothing may be sent.
struct Case {
    const char* what;
    std::function<void(AchievesManager&)> call;
    V sent;
};

// Distance mixes two kinds of report. Slots 0 to 4 are sent at 100 percent, while slots 5 and 6
// show progress in quarter steps towards 100000 and 200000. At 30000 slot 5 gets 25, not 30, since
// the next step comes at 50000; there slot 5 gets 50 and slot 6 gets 25. The expected order is
// part of the check.
TEST_F(Achievements, EachFamilyPicksItsSlotAndPercentForTheTotal) {
    // An exact family answers just at its listed totals: 10 matches report, 11 do not, so a total
    // that jumps over a threshold reports nothing. A band family answers for a whole range: 999
    // jumps still give slot 0, and 9999 give slot 2 while 10000 give slot 3. Names are compared
    // with their case, so "TNT" and "Pug" report but "tnt" and "pug" do not.
    const Case cases[] = {
        // distance: one-shot first, then slot 5, then slot 6
        {"run 999", [](AchievesManager& a) { a.runAchievementReport(999); }, {}},
        {"run 1000", [](AchievesManager& a) { a.runAchievementReport(1000); }, {"run0@100"}},
        {"run 5000", [](AchievesManager& a) { a.runAchievementReport(5000); }, {"run1@100"}},
        {"run 24999", [](AchievesManager& a) { a.runAchievementReport(24999); }, {"run2@100"}},
        {"run 25000", [](AchievesManager& a) { a.runAchievementReport(25000); }, {"run5@25"}},
        {"run 30000", [](AchievesManager& a) { a.runAchievementReport(30000); }, {"run3@100", "run5@25"}},
        {"run 50000",
         [](AchievesManager& a) { a.runAchievementReport(50000); },
         {"run4@100", "run5@50", "run6@25"}},
        {"run 75000", [](AchievesManager& a) { a.runAchievementReport(75000); }, {"run5@75"}},
        {"run 100000", [](AchievesManager& a) { a.runAchievementReport(100000); }, {"run5@100", "run6@50"}},
        {"run 150000", [](AchievesManager& a) { a.runAchievementReport(150000); }, {"run6@75"}},
        {"run 250000", [](AchievesManager& a) { a.runAchievementReport(250000); }, {"run6@100"}},
        // exact families
        {"matches 10", [](AchievesManager& a) { a.matchAchievementReport(10); }, {"match0@100"}},
        {"matches 11", [](AchievesManager& a) { a.matchAchievementReport(11); }, {}},
        {"matches 2000", [](AchievesManager& a) { a.matchAchievementReport(2000); }, {"match6@100"}},
        {"matches 2001", [](AchievesManager& a) { a.matchAchievementReport(2001); }, {}},
        {"saws 20", [](AchievesManager& a) { a.destroyObectReport(20, "saws"); }, {"saws1@100"}},
        {"mines 5", [](AchievesManager& a) { a.destroyObectReport(5, "mines"); }, {"mines0@100"}},
        {"bombs 200", [](AchievesManager& a) { a.destroyObectReport(200, "bombs"); }, {"bombs4@100"}},
        {"TNT 100", [](AchievesManager& a) { a.destroyObectReport(100, "TNT"); }, {"tnt3@100"}},
        {"tnt 100 (case counts)", [](AchievesManager& a) { a.destroyObectReport(100, "tnt"); }, {}},
        {"saws 21", [](AchievesManager& a) { a.destroyObectReport(21, "saws"); }, {}},
        {"herd 12", [](AchievesManager& a) { a.haveThundroveAchievementReport(12); }, {"herd0@100"}},
        {"herd 13", [](AchievesManager& a) { a.haveThundroveAchievementReport(13); }, {}},
        {"herd 16", [](AchievesManager& a) { a.haveThundroveAchievementReport(16); }, {"herd1@100"}},
        {"variety 6", [](AchievesManager& a) { a.thundroveVarietyReport(6); }, {}},
        {"variety 11", [](AchievesManager& a) { a.thundroveVarietyReport(11); }, {}},
        {"variety 15", [](AchievesManager& a) { a.thundroveVarietyReport(15); }, {"variety6@100"}},
        {"Pug", [](AchievesManager& a) { a.unlockSpecialAnimalsReport("Pug"); }, {"pug0@100"}},
        {"pug", [](AchievesManager& a) { a.unlockSpecialAnimalsReport("pug"); }, {}},
        // band families
        {"jumps 99", [](AchievesManager& a) { a.jumpsDoneAchievementReport(99); }, {}},
        {"jumps 999", [](AchievesManager& a) { a.jumpsDoneAchievementReport(999); }, {"jumps0@100"}},
        {"jumps 9999", [](AchievesManager& a) { a.jumpsDoneAchievementReport(9999); }, {"jumps2@100"}},
        {"jumps 10000", [](AchievesManager& a) { a.jumpsDoneAchievementReport(10000); }, {"jumps3@100"}},
        {"gems 4", [](AchievesManager& a) { a.gemsCollectedReport(4); }, {}},
        {"gems 90", [](AchievesManager& a) { a.gemsCollectedReport(90); }, {"gems3@100"}},
        {"unlocked 4", [](AchievesManager& a) { a.unlockAnimalsReport(4); }, {}},
        {"unlocked 9", [](AchievesManager& a) { a.unlockAnimalsReport(9); }, {"unlocked0@100"}},
        {"unlocked 25", [](AchievesManager& a) { a.unlockAnimalsReport(25); }, {"unlocked2@100"}},
        {"freed 9", [](AchievesManager& a) { a.freeAchievementReport(9); }, {}},
        {"freed 499", [](AchievesManager& a) { a.freeAchievementReport(499); }, {"free3@100"}},
        {"freed 500", [](AchievesManager& a) { a.freeAchievementReport(500); }, {"free4@100"}},
        {"identifier", [](AchievesManager& a) { a.ReportAchieve("any_id"); }, {"any_id@100"}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all failing rows by their
    // label.
    for (const auto& c : cases) EXPECT_EQ(Sent(c.call), c.sent) << c.what;
}

TEST_F(Achievements, ABandIsReportedAgainAtEveryCallAndAnEmptyIdentifierNever) {
    // 150 and 151 lie in the same band and give the same report twice. The manager keeps no memory
    // of what it has sent, so repeats are left to the receiver.
    EXPECT_EQ(Sent([](AchievesManager& a) {
                  a.jumpsDoneAchievementReport(150);
                  a.jumpsDoneAchievementReport(151);
              }),
              (V{"jumps0@100", "jumps0@100"}));
    // Slot 4 leads the list at 50000. With its identifier emptied, the expected result holds the
    // two progress slots alone: 60000 counts as 50 percent for slot 5 and 25 for slot 6. One empty
    // slot does not stop the others.
    reporter->runAchievementsList[4].clear();
    // With a single slot left, 40 gems must send nothing. The length has to be checked before the
    // slot is read, since indexing past the end of a vector is undefined behaviour.
    reporter->collectGemsAchievementsList.resize(1);  // a list shorter than its family
    EXPECT_EQ(Sent([](AchievesManager& a) {
                  a.runAchievementReport(60000);
                  a.gemsCollectedReport(40);
                  a.ReportAchieve("");
              }),
              (V{"run5@50", "run6@25"}));
}

TEST_F(Achievements, SignedOutOrOfflineNothingIsSent) {
    // Totals from several families, among them 50000, which alone makes three reports when the
    // gate is open. An empty result therefore comes from the gate and not from a total that
    // matches nothing.
    const auto everything = [](AchievesManager& a) {
        a.runAchievementReport(50000);
        a.matchAchievementReport(10);
        a.destroyObectReport(5, "mines");
        a.haveThundroveAchievementReport(12);
        a.jumpsDoneAchievementReport(100);
        a.unlockSpecialAnimalsReport("Pug");
    };
    // The user is still signed in here, so this closes the online half of the gate alone.
    PlayerPrefs::SetInt("InternetReachable", 0);
    EXPECT_EQ(Sent(everything), V{});
    PlayerPrefs::DeleteKey("InternetReachable");
    EXPECT_EQ(Sent(everything), V{}) << "no write yet reads as offline";
    // Back online before signing out, so that the last check depends on the missing user alone.
    PlayerPrefs::SetInt("InternetReachable", 1);
    PlatformGamesService::SetLocalUser(false);
    EXPECT_EQ(Sent(everything), V{});
}

// The real reporter against the games service stand-in.
class LoadingReporter : public AchievesManager {
public:
    // One entry per load, in order of arrival, so the size counts the loads and back() is the
    // newest state.
    std::vector<std::vector<AchievementProgress>> loads;
    // Optional hook for a test, called after the list has been recorded, so a handler already
    // finds the new load counted.
    std::function<void()> onLoad;

protected:
    void OnAchievementsLoaded(const std::vector<AchievementProgress>& list) override {
        loads.push_back(list);
        if (onLoad) onLoad();
    }
};

// The result -1 means that the identifier is not in the list, which keeps it apart from an
// achievement stored at 0 percent.
double Percent(const std::vector<AchievementProgress>& list, const std::string& id) {
    for (const auto& a : list)
        if (a.id == id) return a.percent;
    return -1;
}

TEST_F(Achievements, AnAcceptedReportIsStoredAndTheAchievementsAreLoadedOnALaterFrame) {
    // This reporter keeps the base class's sending step, so its reports go to the games service.
    // The fixture's recording reporter exists beside it but takes no part.
    auto* real = tw.Make("SocialPrefab (real)")->AddComponent<LoadingReporter>();
    FillIds(*real);
    real->runAchievementReport(50000);
    EXPECT_TRUE(real->loads.empty()) << "never inside the call";
    // Answers arrive on later frames, first for the report and then for the load it sets off. The
    // number of frames leaves room for both.
    tw.StepFrames(4);
    ASSERT_EQ(real->loads.size(), 3u) << "one load per accepted report";
    const auto& list = real->loads.back();
    EXPECT_EQ(Percent(list, "run4"), 100);
    EXPECT_EQ(Percent(list, "run5"), 50);
    EXPECT_EQ(Percent(list, "run6"), 25);

    // A rejected report loads nothing; the store keeps the higher percent.
    GamesService::Instance().ScriptReportResult("run5", false);
    // 25000 makes a single report, slot 5 at 25 percent, which is the one scripted to be refused.
    // The load count must stay at 3, and the service must still hold the 50 from before.
    real->runAchievementReport(25000);
    tw.StepFrames(4);
    EXPECT_EQ(real->loads.size(), 3u);
    EXPECT_EQ(Percent(GamesService::Instance().ReadAchievements(GamesService::Instance().playerId()), "run5"),
              50);
}

TEST_F(Achievements, AReporterThatGoesBeforeTheAnswerOrDuringTheLoadEndsQuietly) {
    auto* gone = tw.Make("Gone")->AddComponent<LoadingReporter>();
    FillIds(*gone);
    // Ten matches make exactly one report, "match0" at 100 percent. The object is removed before
    // the answer can arrive, so the answer finds no reporter; what the service stored must not
    // depend on that.
    gone->matchAchievementReport(10);
    Destroy(gone->gameObject());
    tw.StepFrames(4);
    EXPECT_EQ(
        Percent(GamesService::Instance().ReadAchievements(GamesService::Instance().playerId()), "match0"),
        100)
        << "the report itself was made";

    // A reporter that removes itself when its load arrives, and a new one made from there.
    auto* first = tw.Make("First")->AddComponent<LoadingReporter>();
    FillIds(*first);
    LoadingReporter* second = nullptr;
    first->onLoad = [&] {
        if (second) return;
        DestroyImmediate(first->gameObject());
        second = tw.Make("Second")->AddComponent<LoadingReporter>();
        FillIds(*second);
        second->haveThundroveAchievementReport(16);
    };
    first->runAchievementReport(50000);  // three reports, three loads: only the first reaches it
    // Enough frames for two rounds: the answers to the first reporter, and then the report and
    // load that the second one starts from inside the first load.
    tw.StepFrames(6);
    ASSERT_NE(second, nullptr);
    // A herd of 16 makes one report and so one load. A higher count would mean that a load still
    // due to the removed reporter had landed on its successor.
    EXPECT_EQ(second->loads.size(), 1u);
}

}  // namespace
