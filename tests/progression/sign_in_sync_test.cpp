// The automatic sign-in and the progress sync against the real cloud server on loopback: the
// three branches of the reconciliation, the gem pass, a refused sign-in, a failed read, and no
// request at all without consent or network.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "progression/internet_class.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/social_manager.h"
#include "progression/update_items_manager.h"
#include "run/game_controll.h"
#include "tests/apps/cloud_server/temp_dir.h"
#include "tests/progression/cloud_wait.h"
#include "tests/support/net_cloud_server.h"
#include "ui/gui_manager.h"

#ifdef TB_CLOUD_SERVER_BIN

using namespace engine;
using engine::testing::CloudServerProcess;
using progression_test::WaitFor;

namespace {

// Request targets carry the space as %20, and seeds and faults use the same form. The server's
// dump shows the decoded key, without the leading slash and .json.
const char* kUserPath = "/Users/UserInfo:%20Ann%20Lee.json";

std::string LevelPath(int n) {
    return "/level:%20" + std::to_string(n) + "/Ann%20Lee.json";
}

// The animal fields are bit masks with one bit per animal: farm 2 is the Ram, farm 2048 the Cow,
// wild 1 the Rhino and exclusive 64 the Pug. With the defaults the cloud record owns none.
Json CloudUser(int maxLevel, int farm = 0, int exclusive = 0) {
    return Json{{"userName", "Ann Lee"},        {"maxLevel", maxLevel}, {"globalScore", 40},
                {"farmAnimals", farm},          {"wildAnimals", 0},     {"exoticAnimals", 0},
                {"exclusiveAnimals", exclusive}};
}

// A typical test seeds the cloud and the prefs, calls Load and steps frames until the sync ends in
// the loading scene; the server's journal then shows which requests were made. Settings, prefs,
// reachability and sign-in are process-wide, so TearDown puts them back.
class SignInSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Settings::Get().Raw();
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("allowDataCollection", 1);
        ASSERT_TRUE(server.Start({.store = dir.File("cloud.db")})) << server.lastError();
        Settings::Get().Set("cloudDatabaseRoot", server.Root());
        Settings::Get().Set("connectivityProbeUrl", server.Url("/probe"));
        Settings::Get().Set("connectivityProbeTimeoutMs", 500);
        Settings::Get().Set("playerName", "Ann Lee");
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        InternetClass::SetProbe(nullptr);
        PlatformGamesService::SetLocalUser(false);
        PlatformGamesService::SetAuthenticationScript(nullptr);
    }
    void TearDown() override {
        for (auto& [key, value] : saved.items()) Settings::Get().Set(key, value);
        Device::SetReachabilityOverride(std::nullopt);
        PlatformGamesService::SetLocalUser(false);
        PlatformGamesService::SetAuthenticationScript(nullptr);
        PlayerPrefs::SetStore(nullptr);
    }

    // The game scene's pieces the sync touches: the hub, the menu, the overlay, "SocialPrefab".
    void Load() {
        // The pointers filled in here belong to this scene and are stale once the sync loads the
        // loading scene; the prefs, the journal and the hub can still be read.
        tw.LoadCodeScene("TB_Gameplay", [&](World&, const std::string&) {
            gui = tw.Make("UICamera")->AddComponent<GUIManager>();
            gui->availableLevels = 60;
            menu = tw.Make("Menu");
            gui->mainScreenCanvas = Ref<GameObject>(menu);
            overlay = tw.Make("SyncLoader");
            overlay->SetActive(false);
            GameObject* social = tw.Make("SocialPrefab");
            scores = social->AddComponent<ScoreReportManager>();
            items = social->AddComponent<UpdateItemsManager>();
            signIn = social->AddComponent<SocialManager>();
            signIn->SyncLoader = Ref<GameObject>(overlay);
            tw.Make("GameControll")->AddComponent<GameControll>();
            return true;
        });
        // The instance is taken, not the component just added, because on a second Load the
        // earlier hub survives and stays the instance.
        hub = GameControll::instance.get();
    }
    // -1 marks a pref that was never written, as distinct from a gem stored as 0. The key has no
    // space before "Gem", as in "Level 3Gem 1".
    int Gem(int level, int k) {
        return PlayerPrefs::GetInt("Level " + std::to_string(level) + "Gem " + std::to_string(k), -1);
    }
    void SetGems(int level, int g1, int g2, int g3) {
        for (auto [k, v] : {std::pair{1, g1}, std::pair{2, g2}, std::pair{3, g3}})
            PlayerPrefs::SetInt("Level " + std::to_string(level) + "Gem " + std::to_string(k), v);
    }
    // The end of a sync shows as a change of scene. Load makes this false again, so one test can
    // wait on it more than once.
    bool Reloaded() { return SceneManager::ActiveSceneName() == "TB_LoadingScreen"; }
    std::vector<Json> Requests(const std::string& method, const std::string& target) {
        std::vector<Json> found;
        // Parsing does not throw on the empty body of a GET; the entry becomes a discarded value,
        // so the size of the list still counts the requests.
        for (const auto& r : server.Journal())
            if (r["method"] == method && r["target"] == target)
                found.push_back(Json::parse(r["body"].get<std::string>(), nullptr, false));
        return found;
    }

    Json saved;
    cloud_test::TempDir dir;
    CloudServerProcess server{TB_CLOUD_SERVER_BIN};
    // Members are destroyed in reverse order, so the world goes before the server it talks to, and
    // the server before the directory that holds its store.
    engine::testing::TestWorld tw;
    GameControll* hub = nullptr;
    GUIManager* gui = nullptr;
    GameObject* menu = nullptr;
    GameObject* overlay = nullptr;
    ScoreReportManager* scores = nullptr;
    UpdateItemsManager* items = nullptr;
    SocialManager* signIn = nullptr;
};

}  // namespace

TEST_F(SignInSyncTest, ACloudAheadOfTheDeviceGivesItsLevelsAnimalsAndGemsThenReloads) {
    // levelGems holds the three gems as decimal digits with gem 1 in the hundreds: 101 gives 1, 0,
    // 1 and a plain 1 gives 0, 0, 1. The digits of 999 are no gem state, so that level must be
    // skipped.
    ASSERT_TRUE(server.Seed(
        {{kUserPath, CloudUser(75, 2, 64)},
         {LevelPath(2), {{"levelNumber", 2}, {"userName", "Ann Lee"}, {"levelScore", 9}, {"levelGems", 101}}},
         {LevelPath(3), {{"levelNumber", 3}, {"userName", "Ann Lee"}, {"levelScore", 9}, {"levelGems", 999}}},
         {LevelPath(4),
          {{"levelNumber", 4}, {"userName", "Ann Lee"}, {"levelScore", 9}, {"levelGems", 1}}}}));
    // These local gems make the skip visible: had 999 been applied or the level cleared, they
    // would no longer read 1, 1, 0.
    SetGems(3, 1, 1, 0);
    Load();
    tw.Step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(menu->activeSelf());
    ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); })) << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains("Si es mayor el del score que el del playerpref"));
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel_TB"), 60);  // capped at the levels in the game
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 60);
    EXPECT_EQ(hub->maxLevel, 60);
    EXPECT_EQ(PlayerPrefs::GetInt("RamItem"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PugItem"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged", 0), 0);  // no closing step
    // The gem pass reads levels 1 to 59 one after another, through the reload.
    ASSERT_TRUE(WaitFor(
        tw, [&] { return Requests("GET", LevelPath(59)).size() == 1; }, 10));
    // The levels are read in turn, so a request for 59 means the answers for 2 to 4 have been
    // handled and their prefs can be checked at once.
    EXPECT_EQ(Requests("GET", LevelPath(60)).size(), 0u);
    EXPECT_EQ((std::vector<int>{Gem(2, 1), Gem(2, 2), Gem(2, 3)}), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ((std::vector<int>{Gem(3, 1), Gem(3, 2), Gem(3, 3)}),
              (std::vector<int>{1, 1, 0}));  // 999 skipped
    EXPECT_TRUE(tw.log().Contains("No hay gemas aun?", LogLevel::Error));
    EXPECT_EQ((std::vector<int>{Gem(4, 1), Gem(4, 2), Gem(4, 3)}), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Gem(5, 1), -1);  // absent: skipped
    EXPECT_TRUE(Requests("PUT", kUserPath).empty());
}

TEST_F(SignInSyncTest, ADeviceAheadUploadsItsLevelPlaceholdersAndAnimalsThenCloses) {
    ASSERT_TRUE(server.Seed({{kUserPath, CloudUser(2)}}));
    PlayerPrefs::SetInt("MaxLevel_TB", 5);
    SetGems(3, 1, 0, 1);
    PlayerPrefs::SetInt("RhinoItem", 1);
    PlayerPrefs::SetInt("CowItem", 1);
    Load();
    hub->maxLevel = 5;  // as the hub settles it from "MaxLevel_TB" in the game
    ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); })) << tw.log().Dump();
    // The closing step leaves isLogged at 1. It stays 0 when the cloud's data was applied, and
    // becomes 2 after a refused sign-in.
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 1);  // the overlay went with the unloaded scene
    ASSERT_TRUE(WaitFor(tw, [&] { return Requests("PUT", kUserPath).size() >= 4; }));
    const auto users = Requests("PUT", kUserPath);
    // The device's level, then one upload per owned animal (Rhino, Cow and Pug, which every player
    // owns); uploads run side by side, so the one with every mask may arrive at any place.
    tw.StepFrames(3);
    EXPECT_EQ(Requests("PUT", kUserPath).size(), 4u);
    for (const Json& u : users) EXPECT_EQ(u["maxLevel"], 5);
    EXPECT_TRUE(std::any_of(users.begin(), users.end(), [](const Json& u) {
        return u["wildAnimals"] == 1 && u["farmAnimals"] == 2048 && u["exclusiveAnimals"] == 64;
    }));
    ASSERT_TRUE(WaitFor(tw, [&] {
        return !Requests("PUT", LevelPath(2)).empty() && !Requests("PUT", LevelPath(3)).empty() &&
               !Requests("PUT", LevelPath(4)).empty();
    }));
    // Placeholders run from the cloud's level to just below the device's: 2, 3 and 4 for a cloud
    // at 2 and a device at 5. The score is 0, but the gems come from the prefs, so level 3 with 1,
    // 0, 1 sends 101.
    for (int i : {2, 3, 4}) {
        const auto puts = Requests("PUT", LevelPath(i));
        ASSERT_EQ(puts.size(), 1u) << i;
        EXPECT_EQ(puts[0]["levelScore"], 0);
        EXPECT_EQ(puts[0]["levelGems"], i == 3 ? 101 : 0);
    }
    EXPECT_TRUE(Requests("PUT", LevelPath(1)).empty());
    EXPECT_TRUE(Requests("PUT", LevelPath(5)).empty());
    // The gem pass reads back what the device had.
    ASSERT_TRUE(WaitFor(tw, [&] { return Requests("GET", LevelPath(4)).size() == 1; }));
    tw.StepFrames(3);
    EXPECT_EQ((std::vector<int>{Gem(3, 1), Gem(3, 2), Gem(3, 3)}), (std::vector<int>{1, 0, 1}));
}

// With no cloud record to start from, the placeholders begin at level 1: a device at 3 sends
// levels 1 and 2 besides its user record.
TEST_F(SignInSyncTest, AFirstSignInWithoutCloudRecordsCreatesThem) {
    PlayerPrefs::SetInt("MaxLevel_TB", 3);
    Load();
    ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); })) << tw.log().Dump();
    ASSERT_TRUE(WaitFor(tw, [&] { return server.Dump().contains("Users/UserInfo: Ann Lee"); }));
    EXPECT_EQ(Json::parse(server.Dump()["Users/UserInfo: Ann Lee"].get<std::string>())["maxLevel"], 3);
    EXPECT_TRUE(WaitFor(tw, [&] {
        return Requests("PUT", LevelPath(1)).size() == 1 && Requests("PUT", LevelPath(2)).size() == 1;
    }));
}

TEST_F(SignInSyncTest, EqualLevelsFollowThePendingAnimalFlag) {
    // With equal levels syncAnmials decides: 1 uploads the device's animals, 0 takes the cloud's,
    // and 2 does neither. Each case leaves the flag at 2. Taking the cloud's animals skips the
    // closing step, so isLogged stays 0 there.
    struct Case {
        int syncAnmials;
        bool uploadsAnimals;
        bool appliesCloudAnimals;
        int isLoggedAfter;
        int flagAfter;
    };
    for (const Case c :
         {Case{2, false, false, 1, 2}, Case{1, true, false, 1, 2}, Case{0, false, true, 0, 2}}) {
        SCOPED_TRACE(c.syncAnmials);
        // Uploads from an earlier round would otherwise be counted in this one. The prefs start
        // afresh too, which is why consent is set again below.
        ASSERT_TRUE(server.Reset());
        // The cloud owns a Ram that the device lacks, and the device a Rhino that the cloud lacks,
        // so the two directions leave different traces.
        ASSERT_TRUE(server.Seed({{kUserPath, CloudUser(3, 2)}}));
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("allowDataCollection", 1);
        PlayerPrefs::SetInt("MaxLevel_TB", 3);
        PlayerPrefs::SetInt("syncAnmials", c.syncAnmials);
        PlayerPrefs::SetInt("RhinoItem", 1);
        PlatformGamesService::SetLocalUser(false);
        Load();
        ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); })) << tw.log().Dump();
        tw.StepFrames(3);
        EXPECT_EQ(PlayerPrefs::GetInt("isLogged", 0), c.isLoggedAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("syncAnmials"), c.flagAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("RamItem", 0) == 1, c.appliesCloudAnimals);
        // Uploads arrive in their own time: wait for them, or long enough to see none came.
        WaitFor(
            tw, [&] { return !Requests("PUT", kUserPath).empty(); }, c.uploadsAnimals ? 5 : 0.2);
        EXPECT_EQ(!Requests("PUT", kUserPath).empty(), c.uploadsAnimals);
    }
}

TEST_F(SignInSyncTest, ARefusedSignInKeepsTheHighestLevelAndStopsAutomaticSignIn) {
    PlatformGamesService::SetAuthenticationScript([] { return std::optional<bool>(false); });
    PlayerPrefs::SetInt("MaxLevel_TB", 12);
    PlayerPrefs::SetInt("Level", 12);
    Load();
    ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); }));
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 2);
    // After a refusal the current level and the hub fall back to 1, while "MaxLevel_TB" keeps 12
    // so the progress is not lost.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel_TB"), 12);
    EXPECT_EQ(hub->maxLevel, 1);
    // Connectivity probes may appear in the journal, but a database request may not: the sync must
    // not run for a player who is not signed in.
    for (const auto& r : server.Journal()) EXPECT_EQ(r["target"], "/probe") << r.dump();
}

TEST_F(SignInSyncTest, AFailedReadClosesWhenOnlineAndGivesTheMenuBackWhenOffline) {
    ASSERT_TRUE(server.Fault({{"kind", "status"}, {"status", 500}, {"path", kUserPath}}));
    PlayerPrefs::SetInt("MaxLevel_TB", 4);
    Load();
    ASSERT_TRUE(WaitFor(tw, [&] { return Reloaded(); })) << tw.log().Dump();
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel_TB"), 4);
    // A read error must not be taken for a missing record. If it were, the device would have
    // created its records here.
    EXPECT_TRUE(server.Dump().empty());

    // Offline on the error path: no reload, the overlay goes and the menu comes back.
    PlatformGamesService::SetLocalUser(false);
    PlayerPrefs::SetInt("isLogged", 0);
    ASSERT_TRUE(server.Fault({{"kind", "close"}, {"count", 2}, {"path", kUserPath}}));
    Load();  // the scene set-up's probe still answers
    tw.Step();
    EXPECT_FALSE(menu->activeSelf());
    // The probe may fail only from here on: Load and the first step need it to answer, or the
    // sign-in would not begin. The failed read then finds the game offline.
    ASSERT_TRUE(server.Fault({{"kind", "status"}, {"status", 503}, {"path", "/probe"}}));
    ASSERT_TRUE(WaitFor(tw, [&] { return menu->activeSelf(); })) << tw.log().Dump();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(Reloaded());
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 0);
}

TEST_F(SignInSyncTest, NoSignInAndNoRequestWithoutConsentOrNetwork) {
    // Round 0 has a network without consent, round 1 consent without a network. The comma joins
    // both calls into the single else statement.
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            PlayerPrefs::SetInt("allowDataCollection", 0);
        else
            PlayerPrefs::SetInt("allowDataCollection", 1),
                Device::SetReachabilityOverride(NetworkReachability::NotReachable);
        Load();
        tw.StepFrames(5);
        EXPECT_FALSE(PlatformGamesService::LocalUserAuthenticated());
        EXPECT_TRUE(menu->activeSelf());
        EXPECT_TRUE(tw.log().Contains(
            "no hay internet o no permite recolleccion de datos y por eso no puede logearse"));
        signIn->LogIn();  // a button's sign-in needs consent; offline its sync sends nothing
        tw.StepFrames(5);
        EXPECT_EQ(PlatformGamesService::LocalUserAuthenticated(), round == 1);
        PlatformGamesService::SetLocalUser(false);
    }
    for (const auto& r : server.Journal()) EXPECT_EQ(r["target"], "/probe") << r.dump();
}

TEST_F(SignInSyncTest, ResumingSignedOutStopsTheAutomaticSignInAfterASecondAndAHalf) {
    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    Load();
    PlayerPrefs::SetInt("isLogged", 1);
    // Two seconds pass while paused without effect, so the delay counts from the resume. The
    // checks at 1.4 s and 1.6 s after it enclose the 1.5 s limit.
    signIn->OnApplicationPause(true);
    tw.RunFor(2.0);
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 1);
    signIn->OnApplicationPause(false);
    tw.RunFor(1.4);
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 1);
    tw.RunFor(0.2);
    EXPECT_EQ(PlayerPrefs::GetInt("isLogged"), 2);
}

#endif
