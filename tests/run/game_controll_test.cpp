/*
 * Checks what the hub component GameControll leaves in its own fields, in PlayerPrefs and in
 * recording doubles after a set-up. The set-up runs as soon as the component is added, so each
 * test first puts in place the clock, preferences, connectivity or scene objects it depends on,
 * and can check results without stepping a frame. A second hub makes the surviving instance set up
 * again, as does a direct call to updateActualReferences. The static instance outlives a loop
 * pass, so loops that build a hub per case drop it before the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/services/ads_provider.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "progression/internet_class.h"
#include "progression/score_report_manager.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/run/doubles/run_doubles.h"
#include "tests/support/test_world.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;
using run_test::RecordingDBClassManager;
using run_test::RecordingGUIManager;
using run_test::RecordingScoreReportManager;
using run_test::ServiceGuard;

namespace {

class GameControllTest : public ::testing::Test {
protected:
    GameControllTest() {
        std::filesystem::create_directories(emptyAssets_);
        Folders::SetAssetFolder(emptyAssets_);
    }
    ~GameControllTest() override { Folders::SetAssetFolder(""); }

    // A level manager that is not started: the hub only reads and writes its level fields.
    LevelManager* MakeLevelManager() {
        auto* lm = tw.Make("LevelManager")->AddComponent<LevelManager>();
        // Disabled before any frame runs. The hub still finds it: the level tests read back the
        // level and path the hub wrote into it.
        lm->SetEnabled(false);
        return lm;
    }
    // Returns the component just added, which is not the surviving hub when GameControll::instance
    // is already set. Tests that need the survivor read the instance instead.
    GameControll* MakeHub(const std::string& name = "GameControll") {
        return tw.Make(name)->AddComponent<GameControll>();
    }

    // Declared before the world, so it is built first and destroyed last: the components can rely
    // on the services for their whole life.
    ServiceGuard services;
    // Level templates are not this test's business: an asset folder without any.
    std::string emptyAssets_ = ::testing::TempDir() + "run_hub_no_assets";
    engine::testing::TestWorld tw;
};

TEST_F(GameControllTest, WeekNumberCountsTheWeeksOfEveryYearSince2019) {
    struct Case {
        DateTime date;
        int week;
    };
    // The count runs on across years: the last day of 2019 is in week 53, and the next day gives
    // 54 instead of starting again at 1.
    const Case cases[] = {
        {DateTime(2019, 6, 15, 12), 24}, {DateTime(2019, 12, 31, 23, 59), 53}, {DateTime(2020, 1, 1), 54},
        {DateTime(2021, 3, 10, 8), 117}, {DateTime(2018, 3, 10), 10},  // before 2019: that year's own week
    };
    for (const Case& c : cases) {
        // Clears the week stored by the previous case, so the check on weekOfYearPP below can only
        // see what this hub wrote.
        PlayerPrefs::DeleteAll();
        services.clock().SetLocalNow(c.date);
        GameControll* hub = MakeHub();
        EXPECT_EQ(hub->weekOfYear, c.week) << c.date.Year() << "-" << c.date.Month() << "-" << c.date.Day();
        EXPECT_EQ(PlayerPrefs::GetInt("weekOfYearPP"), c.week);
        // Without this the next MakeHub would return a newcomer beside the old instance, and its
        // weekOfYear would not be the result of a first set-up.
        GameControll::instance.reset();
    }
}

TEST_F(GameControllTest, TheFirstWeekStoresItAndTheNextWeekResetsTheEndlessCounters) {
    services.clock().SetLocalNow(DateTime(2020, 1, 1));
    PlayerPrefs::SetInt("EndlessCoins", 40);
    MakeHub();
    // With no week stored yet there is nothing to compare, so week 54 is only recorded and the 40
    // coins stay.
    EXPECT_EQ(PlayerPrefs::GetInt("Oldweek"), 54);
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessCoins"), 40);

    services.clock().SetLocalNow(DateTime(2020, 1, 8));
    PlayerPrefs::SetInt("EndlessYards", 900);
    MakeHub("Newcomer");  // a later scene's hub: the instance sets up again
    EXPECT_EQ(PlayerPrefs::GetInt("Oldweek"), 55);
    // Week 55 differs from the stored 54, so the counters go to 0. The default of -1 tells a
    // stored 0 from a missing key: EndlessMatches and EndlessFlags were never set here and must
    // still be written.
    for (const char* key : {"EndlessMatches", "EndlessCoins", "EndlessYards", "EndlessFlags"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
}

TEST_F(GameControllTest, ASecondSceneRebindsTheSurvivingHubByNameWithoutReadingConsentAgain) {
    World& w = tw.world();
    w.RegisterScene("First", [](World& world, const std::string&) {
        world.CreateObject("GameControll")->AddComponent<GameControll>();
        world.CreateObject("SFXControll")->AddComponent<SFXControll>();
        world.CreateObject("UICamera")->AddComponent<RecordingGUIManager>();
        return true;
    });
    // The sound object comes before the hub here, so it already exists when the newcomer triggers
    // the survivor's set-up.
    w.RegisterScene("Second", [](World& world, const std::string&) {
        world.CreateObject("SFXControll")->AddComponent<SFXControll>();
        world.CreateObject("GameControll")->AddComponent<GameControll>();
        return true;
    });
    w.LoadSceneNow("First");
    GameControll* hub = GameControll::instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->allowDataCollection());
    EXPECT_FALSE(hub->firstTime);
    // A persistent effects hub: the second scene has none, so the reference must stay.
    GameObject* vfx = w.CreateObject("VFXControll");
    vfx->AddComponent<VFXControll>();
    DontDestroyOnLoad(vfx);
    // In the first scene the hub was created before the other objects, and the effects object was
    // added later still, so the references are looked up again by hand.
    hub->updateActualReferences();
    ASSERT_TRUE(hub->_vfxControll);
    // Kept only to compare addresses. Its object goes away with the first scene, so it must not be
    // dereferenced after the load.
    SFXControll* firstSound = hub->_sfxControll.get();

    // Changed between the scenes on purpose: the survivor took its consent at its first set-up and
    // must still answer false afterwards.
    PlayerPrefs::SetInt("allowDataCollection", 1);
    w.LoadSceneNow("Second");
    tw.Step();

    EXPECT_EQ(GameControll::instance.get(), hub);
    EXPECT_EQ(w.FindObjectsOfType<GameControll>().size(), 1u);
    EXPECT_FALSE(hub->allowDataCollection());
    ASSERT_TRUE(hub->_sfxControll);
    EXPECT_NE(hub->_sfxControll.get(), firstSound);
    EXPECT_EQ(hub->_sfxControll->gameObject()->scene(), w.ActiveScene().id);
    EXPECT_EQ(hub->_vfxControll.get(), vfx->GetComponent<VFXControll>());
    EXPECT_FALSE(hub->_guiManager);  // its scene is gone and the second scene has none
    // Neither scene adds a database manager, yet the hub has one after its set-up.
    EXPECT_TRUE(hub->_dbClassManager);
}

// The ads start once, from the surviving hub and its consent: a later scene's copy, even one that
// read a consent given since, starts nothing.
TEST_F(GameControllTest, OnlyTheSurvivingHubStartsTheAdsOnce) {
    auto adsStarts = [] { return static_cast<int>(AdsProvider::Instance().journal().inits.size()); };
    World& w = tw.world();
    for (const char* scene : {"First", "Second", "Third"}) {
        w.RegisterScene(scene, [](World& world, const std::string&) {
            world.CreateObject("GameControll")->AddComponent<GameControll>();
            return true;
        });
    }
    struct Case {
        bool consentAtFirst;
        int expectStarts;
    };
    // In the second case consent is refused at first and given before the later scenes. The
    // expected 0 shows that neither the later copies nor the survivor act on the new value.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        tw.log().Clear();
        AdsProvider::Instance().Reset();
        PlayerPrefs::SetInt("allowDataCollection", c.consentAtFirst ? 1 : 0);
        w.LoadSceneNow("First");
        tw.Step();
        // Written after the first scene has run a frame, so the first hub has already read its own
        // value.
        PlayerPrefs::SetInt("allowDataCollection", 1);
        for (const char* later : {"Second", "Third"}) {
            w.LoadSceneNow(later);
            tw.StepFrames(2);
        }
        EXPECT_EQ(adsStarts(), c.expectStarts) << c.consentAtFirst;
        EXPECT_EQ(w.FindObjectsOfType<GameControll>().size(), 1u);
        // The hub survives scene loads, so it has to be destroyed explicitly. Otherwise the next
        // case would start with the old hub and its old consent.
        Destroy(GameControll::instance->gameObject());
        GameControll::instance.reset();
        tw.Step();
    }
}

TEST_F(GameControllTest, SettlesTheCurrentAndHighestLevel) {
    struct Case {
        int level, maxStored;
        bool later;  // a set-up after the first one of the process
        int expectCurrent, expectMax, expectStoredLevel, expectStoredMax;
    };
    // Columns are the stored level, the stored maximum and whether to set up again, then the
    // expected level, maximum and their stored values. In the second row level 2 is below the
    // maximum 6, so both end at 6.
    const Case cases[] = {
        {5, 3, false, 5, 5, 5, 5},  // a new highest level is stored
        {2, 6, false, 6, 6, 6, 6},  // the first set-up raises the level to the highest
        {2, 6, true, 2, 6, 2, 6},   // later set-ups keep it
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Level", c.level);
        PlayerPrefs::SetInt("MaxLevel_TB", c.maxStored);
        // Made before the hub, because a set-up that finds no level manager skips the level step.
        LevelManager* lm = MakeLevelManager();
        GameControll* hub = MakeHub();
        if (c.later) {
            // The first set-up has just raised the stored level from 2 to 6, so 2 is written back
            // before the second one, which must leave it alone.
            PlayerPrefs::SetInt("Level", c.level);
            hub->updateActualReferences();
        }
        EXPECT_EQ(hub->currentLevel, c.expectCurrent) << c.level << "/" << c.maxStored;
        EXPECT_EQ(lm->currentLevel, c.expectCurrent);
        EXPECT_EQ(lm->path, "Levels/Level_" + std::to_string(c.expectCurrent));
        EXPECT_EQ(hub->maxLevel, c.expectMax);
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.expectStoredLevel);
        EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel_TB"), c.expectStoredMax);
        GameControll::instance.reset();
        // Removed so that the next case's hub cannot bind to this level manager.
        Destroy(lm->gameObject());
        tw.Step();
    }
}

TEST_F(GameControllTest, TheTutorialAndBadPreferencesGiveTheDefaults) {
    LevelManager* lm = MakeLevelManager();
    lm->isTutorial = true;
    PlayerPrefs::SetString("MaxLevel_TB", "7");  // the wrong kind reads as the default
    PlayerPrefs::SetInt("Level", 4);
    GameControll* hub = MakeHub();
    // The tutorial is level 0, whatever level is stored, here 4.
    EXPECT_EQ(hub->currentLevel, 0);
    EXPECT_EQ(hub->maxLevel, 0);

    lm->isTutorial = false;
    PlayerPrefs::SetString("Level", "four");
    hub->updateActualReferences();
    // Outside the tutorial an unreadable level falls back to 1, and the maximum follows it up from
    // 0.
    EXPECT_EQ(hub->currentLevel, 1);
    EXPECT_EQ(hub->maxLevel, 1);
}

TEST_F(GameControllTest, ASceneWithoutLevelManagerSkipsTheLevelStep) {
    PlayerPrefs::SetInt("Level", 3);
    GameControll* hub = MakeHub();
    // The stored 3 is not taken over, but the rest of the set-up still runs: firstTime is cleared
    // and PugItem is written.
    EXPECT_EQ(hub->currentLevel, 0);
    EXPECT_FALSE(hub->firstTime);
    EXPECT_FALSE(PlayerPrefs::HasKey("MaxLevel_TB"));
    EXPECT_EQ(PlayerPrefs::GetInt("PugItem"), 1);
}

// The upload of the user record at a new highest level: online, signed in and with consent.
TEST_F(GameControllTest, TheUserRecordGoesUpOnlyOnlineSignedInAndWithConsent) {
    struct Case {
        bool consent, reachable, probe, signedIn;
        bool expectReport, expectPut;
    };
    // Only the first row uploads. Without consent the score is still reported but the record stays
    // local. With no network, a failed probe or no sign-in, neither happens.
    const Case cases[] = {
        {true, true, true, true, true, true},    {false, true, true, true, true, false},
        {true, false, true, true, false, false}, {true, true, false, true, false, false},
        {true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("allowDataCollection", c.consent ? 1 : 0);
        PlayerPrefs::SetInt("Level", 5);
        // Level 5 against a stored maximum of 3 makes a new highest level, the event that leads to
        // the report and the upload.
        PlayerPrefs::SetInt("MaxLevel_TB", 3);
        services.SetOnline(c.reachable, c.probe, c.signedIn);
        MakeLevelManager();
        tw.Make("UICamera")->AddComponent<RecordingGUIManager>()->availableLevels = 4;
        auto* scores = tw.Make("SocialPrefab")->AddComponent<RecordingScoreReportManager>();
        GameObject* hubObject = tw.Make("GameControll");
        // Added before the hub, so that the hub's set-up picks up this double from its own object.
        auto* db = hubObject->AddComponent<RecordingDBClassManager>();
        db->userClassObject().userName = "Ann/../x?#y z";
        GameControll* hub = hubObject->AddComponent<GameControll>();

        const std::string label = Str(c.consent, c.reachable, c.probe, c.signedIn);
        EXPECT_EQ(hub->_dbClassManager.get(), db) << label;
        EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel_TB"), 5) << label;
        // An assertion, not an expectation, because the checks below index the first element.
        ASSERT_EQ(scores->scores.size(), c.expectReport ? 1u : 0u) << label;
        ASSERT_EQ(db->userPuts.size(), c.expectPut ? 1u : 0u) << label;
        if (c.expectReport) {
            // Capped at the levels the game has, in memory only.
            EXPECT_EQ(hub->maxLevel, 4) << label;
            EXPECT_EQ(scores->scores[0], std::make_tuple(4.0, 0, false));
            EXPECT_EQ(db->userClassObject().maxLevel, 4);
        }
        if (c.expectPut) {
            // The name has to stay a single path segment, so slash, question mark, hash and space
            // are escaped while dots are kept. The record itself carries the name unescaped.
            EXPECT_EQ(db->userPuts[0].first, "/Users/UserInfo:%20Ann%2F..%2Fx%3F%23y%20z.json");
            EXPECT_EQ(db->userPuts[0].second.maxLevel, 4);
            EXPECT_EQ(db->userPuts[0].second.userName, "Ann/../x?#y z");
        }
        GameControll::instance.reset();
        for (const char* name : {"LevelManager", "UICamera", "SocialPrefab", "GameControll"})
            Destroy(GameObject::Find(name));
        tw.Step();
    }
}

TEST_F(GameControllTest, TheConnectivityFlagNeedsANetworkBeforeItProbes) {
    int probes = 0;
    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    // Counts its calls and always reports success, so a flag of 0 can only come from the missing
    // network.
    InternetClass::SetProbe([&probes] { return ++probes, true; });
    GameControll* hub = MakeHub();
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable", -1), 0);
    EXPECT_EQ(probes, 0);

    Device::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    hub->updateActualReferences();
    EXPECT_EQ(PlayerPrefs::GetInt("InternetReachable"), 1);
    EXPECT_EQ(probes, 1);
}

TEST_F(GameControllTest, GemCodeAndTournamentPrize) {
    GameControll* hub = MakeHub();
    PlayerPrefs::SetInt("Level 4Gem 1", 1);
    PlayerPrefs::SetInt("Level 4Gem 3", 1);
    PlayerPrefs::SetInt("Level 4Gem 2", 0);
    // Gems 1 and 3 are stored as 1 and gem 2 as 0, which read as decimal digits give 101. Level 5
    // has no keys and gives 0.
    EXPECT_EQ(hub->CheckGems(4), 101);
    EXPECT_EQ(hub->CheckGems(5), 0);

    auto* gui = tw.Make("UICamera")->AddComponent<RecordingGUIManager>();
    // The window was created after the hub's set-up, so the reference is set by hand.
    hub->_guiManager = Ref<GUIManager>(gui);
    hub->maxLevel = 3;
    gui->levelTournament = 1;
    PlayerPrefs::SetInt("weekOfYearPP", 54);
    // Rankings 1 to 3 each have their own prize. The other rows test both ends of the shared
    // ranges 4 to 20, 21 to 50 and 51 to 100.
    const std::pair<int, std::tuple<int, int, int>> table[] = {
        {1, {1, 3000, 2}}, {2, {2, 2000, 2}}, {3, {3, 1000, 2}}, {4, {4, 600, 2}},   {20, {4, 600, 2}},
        {21, {5, 400, 2}}, {50, {5, 400, 2}}, {51, {6, 100, 2}}, {100, {6, 100, 2}},
    };
    for (const auto& [ranking, prize] : table) {
        gui->prizes.clear();
        PlayerPrefs::SetInt("UserRanking", ranking);
        hub->CalimTournamentPrice();
        ASSERT_EQ(gui->prizes.size(), 1u) << ranking;
        EXPECT_EQ(gui->prizes[0], prize) << ranking;
    }
    gui->prizes.clear();
    // These lie just outside the rewarded range of 1 to 100. The list is not cleared again, so the
    // final check covers these calls and the one below.
    for (int ranking : {0, 101}) {
        PlayerPrefs::SetInt("UserRanking", ranking);
        hub->CalimTournamentPrice();
    }
    gui->levelTournament = 3;  // the prize of this tournament was already given
    PlayerPrefs::SetInt("UserRanking", 1);
    hub->CalimTournamentPrice();
    EXPECT_TRUE(gui->prizes.empty());
}

}  // namespace
