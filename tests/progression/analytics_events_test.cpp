// The analytics front's catalogue (names, parameter order and types), the hub's facade on both
// channels with its gates and side effects, and the events file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/device/device.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "progression/achieves_manager.h"
#include "progression/analytics_events.h"
#include "progression/db_class_manager.h"
#include "progression/internet_class.h"
#include "progression/platform_games_service.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/progression/analytics_helpers.h"
#include "tests/support/test_world.h"

using namespace engine;
using analytics_test::Events;

namespace {

// "name a=1 b='text' c=true": an event with its parameters in order; texts quoted, booleans as
// words (only the engine channel has them).
std::string Describe(const AnalyticsEvent& e) {
    // Parameters are joined in the order they were added, so comparing these strings checks order
    // and type along with the values.
    std::string out = e.name;
    for (const auto& p : e.parameters) {
        out += " " + p.name + "=";
        // The quotes keep a number apart from a text with the same digits: the SDK channel sends
        // TutorialID=7, the engine channel tutorialID='7'. The final branch expects a text, and
        // std::get would throw for another type.
        if (const auto* i = std::get_if<int64_t>(&p.value))
            out += std::to_string(*i);
        else if (const auto* b = std::get_if<bool>(&p.value))
            out += *b ? "true" : "false";
        else
            out += "'" + std::get<std::string>(p.value) + "'";
    }
    return out;
}

// Picks out one channel, so the order between the two channels is lost. Tests that care about it
// walk AnalyticsLog::events() instead.
std::vector<std::string> Described(AnalyticsChannel channel) {
    std::vector<std::string> out;
    for (const auto& e : Events(channel)) out.push_back(Describe(e));
    return out;
}

// The journal and the SDK are shared by the whole process. Resetting before and after keeps a test
// independent of its neighbours in both directions.
class AnalyticsFront : public ::testing::Test {
protected:
    void SetUp() override { analytics_test::ResetServices(); }
    void TearDown() override { analytics_test::ResetServices(); }
};

// One row: a label, the call, and the SDK events it must produce. The engine channel has no column
// because it must stay empty in these cases.
struct WrapperCase {
    const char* what;
    std::function<void(AnalyticsEvents&)> call;
    std::vector<std::string> sdk;
};

// The end of a level is the branching case. A win sends level_end, the statistics and post_score,
// with level_up in between when the level equals the highest one: 9 of 9 has it, 3 of 9 does not,
// and the tutorial's 0 of 0 does. A loss sends MissionFailed and post_score, even at the highest
// level.
TEST_F(AnalyticsFront, EveryOperationSendsItsEventsWithTheirParametersInOrder) {
    // Some arguments do not arrive as given. 130 seconds become 2 minutes, 3600 stop at 8, and
    // booleans travel as 0 or 1. Of the four arguments for spent coins just the value 250 and the
    // name "coin" are sent. The video call takes the highest level first and the level last, so 15
    // is MaxLevel and 12 is level.
    const WrapperCase cases[] = {
        {"level start",
         [](AnalyticsEvents& a) { a.GA_startLevel(4, 9, false); },
         {"level_start level=4 MaxLevel=9 IsTutorial=0"}},
        {"store",
         [](AnalyticsEvents& a) { a.GA_OpenAnimalStore(3, 7); },
         {"OpenAnimalStore level=3 MaxLevel=7"}},
        {"won at the highest level",
         [](AnalyticsEvents& a) { a.GA_finishLevel(9, 9, 5, 1200, 130, false, true, "C12", 14, 1, 75); },
         {"level_end level=9 MaxLevel=9 IsTutorial=0",
          "MissionCompleteStats level=9 MaxLevel=9 SecondsPlayed=130 MinutesPlayed=2 Matches=5 "
          "LastCluster='C12' "
          "MaxSwarm=14 Continues=1 CoinsWon=75",
          "level_up level=9", "post_score GameComplete=1 score=1200 level=9"}},
        {"won replay",
         [](AnalyticsEvents& a) { a.GA_finishLevel(3, 9, 2, 40, 59, false, true, "A", 4, 0, 10); },
         {"level_end level=3 MaxLevel=9 IsTutorial=0",
          "MissionCompleteStats level=3 MaxLevel=9 SecondsPlayed=59 MinutesPlayed=0 Matches=2 "
          "LastCluster='A' "
          "MaxSwarm=4 Continues=0 CoinsWon=10",
          "post_score GameComplete=1 score=40 level=3"}},
        {"lost at the highest level",
         [](AnalyticsEvents& a) { a.GA_finishLevel(9, 9, 6, 300, 3600, false, false, "B7", 8, 2, 20); },
         {"MissionFailed level=9 MaxLevel=9 Score=300 Matches=6 LastCluster='B7' MaxSwarm=8 MinutesPlayed=8 "
          "SecondsPlayed=3600 IsTutorial=0 Continues=2 CoinsWon=20",
          "post_score GameComplete=0 score=300 level=9"}},
        {"tutorial end",
         [](AnalyticsEvents& a) { a.GA_finishLevel(0, 0, 0, 0, 75, true, true, "", 0, 0, 0); },
         {"level_end level=0 MaxLevel=0 IsTutorial=1",
          "MissionCompleteStats level=0 MaxLevel=0 SecondsPlayed=75 MinutesPlayed=1 Matches=0 LastCluster='' "
          "MaxSwarm=0 Continues=0 CoinsWon=0",
          "level_up level=0", "post_score GameComplete=1 score=0 level=0"}},
        {"video",
         [](AnalyticsEvents& a) { a.GA_viewAd(15, "CONTINUE", 12); },
         {"AdShow MaxLevel=15 level=12 location='CONTINUE'"}},
        {"animal bought",
         [](AnalyticsEvents& a) { a.GA_extraCharOpen(5, 6, 900, "Zebra"); },
         {"ItemCollected level=5 MaxLevel=6 price=900 character='Zebra'"}},
        {"continue",
         [](AnalyticsEvents& a) { a.GA_continue(5, 6, 100); },
         {"Continue level=5 MaxLevel=6 price=100"}},
        {"extra continue",
         [](AnalyticsEvents& a) { a.GA_extraContinue(5, 6, 100); },
         {"ExtraContinue level=5 MaxLevel=6 price=100"}},
        {"herd animal",
         [](AnalyticsEvents& a) { a.GA_charSelected(2, 3, "Pig"); },
         {"ItemActioned level=2 MaxLevel=3 character='Pig'"}},
        {"tutorial step",
         [](AnalyticsEvents& a) { a.GA_tutorial(7); },
         {"Tutorial TutorialID=7 TutorialName='Tutorial_7'"}},
        {"share",
         [](AnalyticsEvents& a) { a.GA_share(2, 3, "Menu"); },
         {"share level=2 MaxLevel=3 Scene='Menu'"}},
        {"coins spent",
         [](AnalyticsEvents& a) { a.GA_VirtualCurrencyPurchase(6, 250, 3, "coin"); },
         {"spend_virtual_currency value=250 virtual_currency_name='coin'"}},
    };
    for (const auto& c : cases) {
        // The journal is shared by the rows, so it is emptied first; otherwise a row would also
        // see the events of the one before.
        AnalyticsLog::Clear();
        AnalyticsEvents front;
        // Needed before the call, because a front that has not been initialised drops its events.
        front.InitializeAnalytics();
        c.call(front);
        EXPECT_EQ(Described(AnalyticsChannel::Sdk), c.sdk) << c.what;
        // The front writes to the SDK channel alone. The engine's events are sent by the hub,
        // which the facade tests below cover.
        EXPECT_TRUE(Events(AnalyticsChannel::Engine).empty()) << c.what;
    }
}

TEST_F(AnalyticsFront, NothingIsSentOrQueuedBeforeTheSdkIsInitialised) {
    AnalyticsEvents front;
    front.GA_startLevel(1, 1, false);
    front.GA_tutorial(2);
    front.GA_finishLevel(1, 1, 0, 0, 10, false, false, "", 0, 0, 0);
    EXPECT_TRUE(AnalyticsLog::events().empty());
    // init() respects the state of the services and leaves the front uninitialised, whereas
    // InitializeAnalytics() below goes ahead without that check.
    front.init();  // the services are not ready: still nothing
    EXPECT_FALSE(front.analyticsInitialized);

    front.InitializeAnalytics();
    EXPECT_TRUE(AnalyticsLog::events().empty()) << "events offered before are dropped";
    const auto& settings = AnalyticsSdk::Instance().settings();
    // The recorded calls are compared as a sequence, so a changed order of the settings fails here
    // even if their values are right.
    EXPECT_EQ(settings.calls,
              (std::vector<std::string>{"collection", "userProperty", "minimumSession", "sessionTimeout"}));
    EXPECT_TRUE(settings.collectionEnabled);
    EXPECT_EQ(settings.userProperties,
              (std::vector<std::pair<std::string, std::string>>{{"sign_up_method", "Google"}}));
    EXPECT_EQ(settings.minimumSessionMs, 10'000);
    EXPECT_EQ(settings.sessionTimeoutMs, 30 * 60'000);
}

TEST_F(AnalyticsFront, MinutesPlayedAreWholeMinutesUpToEight) {
    // The pairs sit at the edges of the whole-minute division. 59 / 60 is 0 and 60 / 60 is 1; 479
    // / 60 is still 7; 539 / 60 is 8 without the limit. 3600 / 60 would be 60 and is held at 8.
    const std::pair<int, int> cases[] = {{0, 0}, {59, 0}, {60, 1}, {479, 7}, {539, 8}, {3600, 8}};
    for (auto [seconds, minutes] : cases)
        EXPECT_EQ(AnalyticsEvents::MinutesPlayed(seconds), minutes) << seconds;
}

TEST_F(AnalyticsFront, EachEventIsOneJsonLineInTheFileWithItsTypes) {
    const std::string path = ::testing::TempDir() + "analytics_events_test.jsonl";
    // The test reads from the first line of the file, so nothing from an earlier run may be left
    // there.
    std::filesystem::remove(path);
    AnalyticsLog::SetFile(path);
    // One parameter of each type, so the type names "int", "text" and "bool" all appear in the
    // line.
    EngineAnalytics::CustomEvent("adShow", {{"MaxLevel", 3}, {"Location", "DOUBLE"}, {"Flag", true}});
    AnalyticsEvents front;
    front.InitializeAnalytics();
    // The tutorial flag is true here and must be written as the integer 1, since the SDK channel
    // has no booleans.
    front.GA_startLevel(2, 3, true);
    // The log has to let go of the file before it is read and deleted, or later events of the
    // process would still be directed to it.
    AnalyticsLog::SetFile("");
    std::ifstream in(path);
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    // A third line must not exist. This also shows that initialising the front writes no event of
    // its own.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(
        first,
        R"({"channel":"engine","name":"adShow","parameters":[{"name":"MaxLevel","type":"int","value":3},)"
        R"({"name":"Location","type":"text","value":"DOUBLE"},{"name":"Flag","type":"bool","value":true}]})");
    EXPECT_EQ(
        second,
        R"({"channel":"sdk","name":"level_start","parameters":[{"name":"level","type":"int","value":2},)"
        R"({"name":"MaxLevel","type":"int","value":3},{"name":"IsTutorial","type":"int","value":1}]})");
    std::filesystem::remove(path);
}

TEST_F(AnalyticsFront, TheJournalOfALongSessionStaysBounded) {
    // The events are numbered from 0 to the limit plus 9, ten more than the journal may hold, so
    // some must be discarded.
    for (size_t i = 0; i < AnalyticsLog::kJournalLimit + 10; ++i)
        EngineAnalytics::CustomEvent("Tutorial", {{"tutorialID", std::to_string(i)}});
    const auto& events = AnalyticsLog::events();
    // An upper bound and not an exact size, which leaves open how many old entries are discarded
    // at a time. The last number checked next shows that the newest event is kept.
    EXPECT_LE(events.size(), AnalyticsLog::kJournalLimit);
    EXPECT_EQ(analytics_test::Text(events.back(), "tutorialID"),
              std::to_string(AnalyticsLog::kJournalLimit + 9));
}

// --- the hub's facade ------------------------------------------------------------------------

class RecordingAchievements : public AchievesManager {
public:
    // These overrides replace the choice of identifiers and the gate altogether. What is recorded
    // is the total the hub hands over, for example "run 1000", whether or not an achievement
    // belongs to it.
    void runAchievementReport(int v) override { Note("run", v); }
    void freeAchievementReport(int v) override { Note("free", v); }
    void gemsCollectedReport(int v) override { Note("gems", v); }
    void unlockAnimalsReport(int v) override { Note("unlocked", v); }
    void jumpsDoneAchievementReport(int v) override { Note("jumps", v); }
    // The call is recorded before the object may be destroyed, because the list is a member and
    // goes with it.
    void Note(const std::string& family, int v) {
        calls.push_back(family + " " + std::to_string(v));
        if (destroyOn == family) DestroyImmediate(gameObject());
    }
    std::vector<std::string> calls;
    // Name of the family whose call removes this reporter. Left empty it matches none of them,
    // since the family names are not empty.
    std::string destroyOn;
};

// Builds a hub with a level and a recording reporter around it, and replaces the network by a
// probe that answers at once, so the tests need no connection.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        analytics_test::ResetServices();
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The probe is static but captures this fixture, so TearDown has to take it out again
        // before the fixture is destroyed. The counter lets a test see how often the hub asked.
        InternetClass::SetProbe([this] {
            ++probes;
            return true;
        });
    }
    void TearDown() override {
        Device::SetReachabilityOverride(std::nullopt);
        InternetClass::SetProbe(nullptr);
        PlatformGamesService::SetLocalUser(false);
        analytics_test::ResetServices();
    }
    // The consent is stored before the hub and its neighbours exist, so whatever reads it while
    // they are being created already finds the right value. A test that needs ServiceTools adds it
    // after this call for the same reason.
    GameControll* MakeHub(bool consent) {
        PlayerPrefs::SetInt("allowDataCollection", consent ? 1 : 0);
        level = tw.Make("LevelManager")->AddComponent<LevelManager>();
        // A disabled component gets no frame updates, so the level does not run by itself; the
        // tests use it for its fields, such as DistanceTraveled.
        level->SetEnabled(false);
        level->isTutorial = true;  // keeps the hub from loading a level
        hub = tw.Make("GameControll")->AddComponent<GameControll>();
        hub->_levelManager = Ref<LevelManager>(level);
        achievements = tw.Make("SocialPrefab")->AddComponent<RecordingAchievements>();
        hub->_achievesManager = Ref<AchievesManager>(achievements);
        return hub;
    }
    // The fixed numbers return in the expectations: level 7 of 7, 9 matches, score 500, 600
    // seconds (10 minutes, reported as 8) and 40 coins. The last argument decides between win and
    // loss.
    void FinishLevel(bool won) { hub->GA_finishLevel(7, 7, 9, 500, 600, false, true, "C3", 11, 1, 40, won); }

    int probes = 0;
    engine::testing::TestWorld tw;
    GameControll* hub = nullptr;
    LevelManager* level = nullptr;
    RecordingAchievements* achievements = nullptr;
};

TEST_F(Facade, TheEngineEventsCarryTheirOwnNamesAndTypes) {
    MakeHub(true);
    // Differs from the 12 passed to GA_viewAd below. The engine's event must carry the passed
    // value, while the SDK's MaxLevel comes from this field.
    hub->maxLevel = 15;
    hub->GA_startLevel(4, 9, false);
    FinishLevel(true);
    FinishLevel(false);
    hub->GA_viewAd(12, "CONTINUE");
    hub->GA_extraCharOpen(5, 6, 900, "Zebra");
    hub->GA_continue(5, 6, 100);
    hub->GA_extraContinue(5, 6, 100);
    hub->GA_charSelected(2, 3, "Pig");
    hub->GA_tutorial(7);
    hub->GA_share(2, 3, "Menu");
    // The names differ from the SDK's in more than capitals: Cost stands for price, CharName for
    // character, and the tutorial number is sent as a text. Even within this channel IsTutorial
    // and isTutorial both occur. Reports that match on these strings would break if they were made
    // uniform.
    EXPECT_EQ(
        Described(AnalyticsChannel::Engine),
        (std::vector<std::string>{
            "missionStarted Level=4 MaxLevel=9 IsTutorial=false",
            "missionComplete Level=7 MaxLevel=7 Score=500 isTutorial=false",
            "missionCompleteStats Level=7 MaxLevel=7 MinutesPlayed=8 Matches=9 LastCluster='C3' MaxSwarm=11 "
            "Continues=1 CoinsWon=40",
            "missionFailed Level=7 MaxLevel=7 Score=500 Matches=9 LastCluster='C3' MaxSwarm=11 "
            "MinutesPlayed=8 "
            "SecondsPlayed=600 isTutorial=false Continues=1 CoinsWon=40",
            "adShow MaxLevel=12 Location='CONTINUE'",
            "itemCollected Level=5 MaxLevel=6 Cost=900 CharName='Zebra'",
            "continue Level=5 MaxLevel=6 Cost=100",
            "extraContinue Level=5 MaxLevel=6 Cost=100",
            "itemActioned Level=2 MaxLevel=3 CharName='Pig'",
            "Tutorial tutorialID='7' tutorialName='Tutorial_7'",
            "social Level=2 MaxLevel=3 Scene='Menu'",
        }));
    EXPECT_TRUE(Events(AnalyticsChannel::Sdk).empty()) << "no service starter: the SDK side is skipped";
}

TEST_F(Facade, BothChannelsInTheirOrderAndTheVideoCarriesTheHubsHighestLevelToTheSdk) {
    MakeHub(true);
    // With ready services the hub reaches both channels. Without this call the SDK side would stay
    // silent, as in the test before.
    analytics_test::InstallReadyServices(tw);
    hub->maxLevel = 15;
    FinishLevel(true);
    const std::vector<std::string> won = analytics_test::Names(AnalyticsChannel::Sdk);
    std::vector<std::string> all;
    for (const auto& e : AnalyticsLog::events()) all.push_back(e.name);
    // After a win the SDK's events come first and the engine's follow. After a loss, checked
    // below, the engine's event comes first. The order is read from the common journal, because a
    // list per channel could not show it.
    EXPECT_EQ(all, (std::vector<std::string>{"level_end", "MissionCompleteStats", "level_up", "post_score",
                                             "missionComplete", "missionCompleteStats"}));
    AnalyticsLog::Clear();
    FinishLevel(false);
    all.clear();
    for (const auto& e : AnalyticsLog::events()) all.push_back(e.name);
    EXPECT_EQ(all, (std::vector<std::string>{"missionFailed", "MissionFailed", "post_score"}));
    AnalyticsLog::Clear();
    // The 12 is MaxLevel for the engine but level for the SDK, whose MaxLevel is the hub's own 15.
    hub->GA_viewAd(12, "DOUBLE");
    EXPECT_EQ(Described(AnalyticsChannel::Engine),
              std::vector<std::string>{"adShow MaxLevel=12 Location='DOUBLE'"});
    EXPECT_EQ(Described(AnalyticsChannel::Sdk),
              std::vector<std::string>{"AdShow MaxLevel=15 level=12 location='DOUBLE'"});
    AnalyticsLog::Clear();
    // Both continue calls send the engine's event before the SDK's, the reverse of a won level.
    hub->GA_continue(3, 4, 50);
    hub->GA_extraContinue(3, 4, 50);
    std::vector<std::string> continues;
    for (const auto& e : AnalyticsLog::events()) continues.push_back(e.name);
    EXPECT_EQ(continues,
              (std::vector<std::string>{"continue", "Continue", "extraContinue", "ExtraContinue"}));
}

TEST_F(Facade, WithoutConsentTheTotalsGrowAndTheFlagIsWrittenButNothingIsReported) {
    MakeHub(false);
    // Created after the consent was stored as 0, and given one step to start, so the missing
    // analytics object is the result of the refusal and not of bad timing.
    tw.Make("ServiceTools")->AddComponent<ServiceTools>();
    tw.Step();
    EXPECT_EQ(ServiceTools::Analytics(), nullptr) << "no consent: the starter creates nothing";
    // The stored total is a whole number: 123.9 is cut to 123, not rounded to 124.
    level->DistanceTraveled = 123.9f;
    // The nine matches of FinishLevel are added to this 1, which gives the 10 expected below.
    PlayerPrefs::SetInt("AnimalsFreed", 1);
    // The opposite of what the probe will answer, so a flag of 1 afterwards must have been written
    // by the level's end.
    PlayerPrefs::SetInt("InternetReachable", 0);
    // The count is taken relative to this point, so a probe made while the hub was being set up
    // does not matter.
    const int before = probes;
    FinishLevel(true);
    EXPECT_EQ(PlayerPrefs::GetInt("AnimalsFreed"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("DistanceTraveled"), 123);
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable"), 1);
    EXPECT_EQ(probes, before + 1);
    EXPECT_TRUE(achievements->calls.empty());
    hub->GA_startLevel(3, 3, false);
    EXPECT_TRUE(AnalyticsLog::events().empty());
    EXPECT_EQ(hub->_dbClassManager->levelClassObject().levelNumber, 3)
        << "the level record is numbered anyway";
}

TEST_F(Facade, WithConsentTheLevelEndReportsTheFiveTotalsInOrder) {
    MakeHub(true);
    // Distance and freed animals grow before they are reported: 950 plus 50.5 cut to 50 gives
    // 1000, and 21 plus 9 matches gives 30. Gems, unlocked animals and jumps are passed on as
    // stored. The level is a lost one, so the totals do not depend on winning.
    level->DistanceTraveled = 50.5f;
    PlayerPrefs::SetInt("DistanceTraveled", 950);
    PlayerPrefs::SetInt("AnimalsFreed", 21);
    PlayerPrefs::SetInt("GemsGotted", 6);
    PlayerPrefs::SetInt("AnimalsUnlocked", 5);
    PlayerPrefs::SetInt("NumberJumps", 140);
    FinishLevel(false);
    EXPECT_EQ(achievements->calls,
              (std::vector<std::string>{"run 1000", "free 30", "gems 6", "unlocked 5", "jumps 140"}));
}

TEST_F(Facade, AReporterThatGoesDuringTheLevelEndStopsTheReportsButNotTheEvents) {
    MakeHub(true);
    // The reporter disappears inside the third of the five calls. The hub has to check its
    // reference again before the next one, and must still send the level's events afterwards.
    achievements->destroyOn = "gems";
    FinishLevel(true);
    // Asked through the hub's Ref, which notices the destruction. The fixture's raw achievements
    // pointer no longer points to a live object here.
    EXPECT_FALSE(hub->_achievesManager);
    EXPECT_EQ(analytics_test::Names(AnalyticsChannel::Engine),
              (std::vector<std::string>{"missionComplete", "missionCompleteStats"}));
}

TEST_F(Facade, BeforeTheSdkIsReadyOnlyTheEngineEventsGoOut) {
    MakeHub(true);
    // Must be set before ServiceTools is created, because its start sets off the check.
    AppBackend::Instance().dependencyCheckDelayMs = 60'000;  // the check never answers in this test
    AppBackend::Instance().scriptedStatus = std::nullopt;
    tw.Make("ServiceTools")->AddComponent<ServiceTools>();
    tw.Step();
    // The analytics object already exists at this point but is not initialised. The silence of the
    // SDK channel below therefore comes from the dropped event and not from a missing object.
    ASSERT_NE(ServiceTools::Analytics(), nullptr);
    hub->GA_startLevel(2, 2, false);
    EXPECT_EQ(analytics_test::Names(AnalyticsChannel::Engine), std::vector<std::string>{"missionStarted"});
    EXPECT_TRUE(Events(AnalyticsChannel::Sdk).empty());
}

TEST_F(Facade, TheLevelStartWritesTheFlagOnALaterFrameUnlessABlockingProbeWroteItSince) {
    MakeHub(false);
    // The probe captures this variable by reference and reads it when it runs, so changing it
    // between two calls changes what a later probe answers.
    bool answer = true;
    InternetClass::SetProbe([&] { return answer; });
    // Starts at 0, so the later 1 can come only from the answer to the level start.
    PlayerPrefs::SetInt("InternetReachable", 0);
    hub->GA_startLevel(2, 2, false);
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable"), 0) << "not in the frame that asked";
    // The first half shows that two frames are enough for the answer to arrive. The second half
    // waits equally long, so the older answer has had its chance to overwrite the flag.
    tw.StepFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable"), 1);

    hub->GA_startLevel(2, 2, false);  // answers online, later
    answer = false;
    // The level's end asks and writes within the call, so its result is newer than the request
    // still waiting. Without a check for this, the waiting answer would turn the flag back to 1.
    FinishLevel(false);  // a blocking probe in the same frame: offline, now
    tw.StepFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable"), 0) << "the older answer does not win";
}

}  // namespace
