// The end of a level: gems, records and the next level, the celebration, and two whole runs on
// a bare level built in code (one won, one lost).

#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "progression/lives_manager.h"
#include "run/base/rigidbody_interface.h"
#include "run/final_level_trigger.h"
#include "run/game_manager.h"
#include "run/input_manager.h"
#include "run/level_manager.h"
#include "run/prefab_controll.h"
#include "tests/run/herd_fixture.h"
#ifdef TB_CLOUD_SERVER_BIN
#include <set>

#include "tests/apps/cloud_server/temp_dir.h"
#include "tests/progression/cloud_wait.h"
#include "tests/support/net_cloud_server.h"
#endif
#include "world/distance_spawner.h"
#include "world/level_prefab.h"
#include "world/moving_object.h"
#include "world/opening_cluster.h"
#include "world/timer_control.h"

using namespace engine;
using run_test::RecordingDBClassManager;
using run_test::RecordingScoreReportManager;

namespace herd_test {
namespace {

// Builds a game scene in code and runs a level in it. The order matters: a test first provides the
// herd's assets and the bare level, then calls LoadGameScene, which loads that level, then Play,
// and then steps the world until finishGame is set. Preferences and online state that the start
// depends on are also set before the scene.
class EndOfLevelTest : public HerdTest {
protected:
    // The game scene: the hub's named objects, the input and game managers, the ground, the
    // level manager; the hub loads the level when it wakes, as in the game.
    void LoadGameScene(int players) {
        tw.LoadCodeScene("TB_Gameplay", [this, players](World&, const std::string&) {
            gui = tw.Make("UICamera")->AddComponent<HerdGUI>();
            // Leaves room for a next level after level 1. The test of the last level lowers it
            // again.
            gui->availableLevels = 10;
            gui->mainCamera = Ref<GameObject>(tw.Make("Main Camera"));
            gui->mainCamera->SetTag("MainCamera");
            vfx = tw.Make("VFXControll")->AddComponent<HerdVFX>();
            sfx = tw.Make("SFXControll")->AddComponent<HerdSFX>();
            tw.Make("PrefabControll")->AddComponent<PrefabControll>();
            lives = tw.Make("UI_GO_LiveBar")->AddComponent<LivesManager>();
            // One life fewer than the winning test expects at the end, so that the life given back
            // shows.
            lives->currentLives = 4;
            tw.Make("GameManager")->AddComponent<GameManager>();
            input = tw.Make("InputManager")->AddComponent<InputManager>();
            MakeGround();
            startingPosition = tw.Make("StartingPosition");
            startingPosition->transform()->SetPosition(Vector3(0, 0.8f, 0));
            lm = tw.Make("LevelManager")->AddComponent<LevelManager>();
            lm->StartingPosition = Ref<GameObject>(startingPosition);
            lm->PlayersToInstantiate = players;
            lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 60, 60));
            // The hub comes last because it wakes as it is added, and by then the objects and
            // managers above must exist.
            hubObject = tw.Make("GameControll");
            hubObject->AddComponent<GameControll>();
            // Only the recording double sets db. With realCloud it stays null, and tests have to
            // go through cloud.
            if (realCloud)
                cloud = hubObject->AddComponent<DBClassManager>();
            else
                cloud = db = hubObject->AddComponent<RecordingDBClassManager>();
            return true;
        });
        hub = GameControll::instance.get();
        hub->_dbClassManager = Ref<DBClassManager>(cloud);
        hub->HashTableLang = localisation::LanguageTables::Build(std::string(TB_SOURCE_DIR) + "/assets/texts",
                                                                 "support@example.test");
        hub->HashTableLang->MakeCurrent(1);
        tw.Step();  // starts: the herd is built
        // Guards the line below against a missing level. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(lm->level) << tw.log().Dump();
        lm->activePlatforms.emplace_back(lm->level->transform()->Find("Opening")->gameObject());
    }

    // Null while no level is loaded, so a test needs a successful LoadGameScene before using the
    // result.
    FinalLevelTrigger* End() {
        return lm->level ? lm->level->GetComponentInChildren<FinalLevelTrigger>(true) : nullptr;
    }
    // CountYards is a routine and needs a component to run on, so the gui hosts it. It advances as
    // the world is stepped.
    void Play() {
        lm->StartLevel();
        gui->StartRoutine(lm->CountYards());
    }

    LivesManager* lives = nullptr;
    InputManager* input = nullptr;
    GameObject* hubObject = nullptr;
    RecordingDBClassManager* db = nullptr;
    // With realCloud the hub holds the real record holder, which talks to cloudDatabaseRoot.
    bool realCloud = false;
    DBClassManager* cloud = nullptr;
};

TEST_F(EndOfLevelTest, WinningSavesTheGemsTheNextLevelAndGivesALifeBack) {
    ProvideHerdAssets();
    // Starts above zero to show that the yards of the run are added to the total and do not
    // replace it.
    PlayerPrefs::SetInt("EndlessYards", 100);
    ProvideBareLevel({{TrackItem::StartLine, 3}, {TrackItem::End, 30}});
    LoadGameScene(3);
    Play();
    lm->gotGem2 = true;  // gem 3 of the level was taken, gem 2 was not
    // RunUntil also returns when its time is up, so the ASSERT below tells a win from a timeout.
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    ASSERT_TRUE(lm->finishGame);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    // Gem 1 is saved although the test sets no flag for it: it comes with the win.
    EXPECT_EQ(PlayerPrefs::GetInt("Level 1Gem 1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level 1Gem 2"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Level 1Gem 3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GemsGotted"), 2);
    EXPECT_EQ(gui->gottenGems, 2);
    EXPECT_EQ(lives->currentLives, 5);
    EXPECT_EQ(sfx->songKills, 1);
    EXPECT_EQ(sfx->endLevels, 1);
    EXPECT_EQ(gui->corners.back(), std::make_pair(std::string("You Win!"), 0));
    // The start line is at 3 and the end at 30, so 27 yards are added to the 100 saved before,
    // within 2 either way.
    EXPECT_NEAR(PlayerPrefs::GetInt("EndlessYards"), 100 + 27, 2);
    // First win, no best score known: the whole score counts and is a new record.
    EXPECT_EQ(db->levelClassObject().levelScore, 30);
    // One digit for each gem: the first taken, the second not, the third taken.
    EXPECT_EQ(db->levelClassObject().levelGems, 101);
    EXPECT_EQ(db->userClassObject().globalScore, 30);
    EXPECT_EQ(gui->newRecords, 1);
    // Nobody jumps any more; the trigger cannot fire again.
    EXPECT_EQ(Member(0)->NumberOfJumpsAllowed, 0);
    EXPECT_FALSE(End()->GetComponent<Collider>()->enabled());

    // Confetti at 0, 0.1, 0.3, 0.6 s; the score window 3 s after the last.
    tw.RunFor(0.7);
    for (auto& c : End()->confettis) EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(gui->finalScores.empty());
    // The last confetti comes at 0.6 s and the window 3 s later, at 3.6 s. The checks at 0.7 s and
    // 3.7 s lie on either side of it.
    tw.RunFor(3.0);
    EXPECT_EQ(gui->finalScores, std::vector<bool>{true});
    // The last cluster has slowed to a stop, and the run with it.
    EXPECT_EQ(lm->Speed, 0);
    // Offline: nothing was sent.
    EXPECT_TRUE(db->levelPuts.empty());
    EXPECT_TRUE(db->userPuts.empty());
}

TEST_F(EndOfLevelTest, AKnownBetterScoreIsKeptAndTheRecordsGoOutOnlyOnlineSignedInWithConsent) {
    ProvideHerdAssets();
    // The slash in the name shows below that the upload path is encoded.
    services.SetOnline(true, true, true, "Ann/Lee");
    PlayerPrefs::SetInt("allowDataCollection", 1);
    PlayerPrefs::SetInt("CurrentLevelScore", 999);  // an earlier level's best: cleared at the start
    ProvideBareLevel({{TrackItem::End, 20}});
    LoadGameScene(3);
    auto* reports = tw.Make("Reports")->AddComponent<RecordingScoreReportManager>();
    // Far above what this short run scores. The double writes it to CurrentLevelScore as soon as
    // the start of the level asks for the best score.
    reports->cloudBest = 120;
    hub->_scoreReportmanager = Ref<ScoreReportManager>(reports);
    // The user record and the level record each carry their own copy of the name.
    db->userClassObject().userName = "Ann/Lee";
    db->levelClassObject().userName = "Ann/Lee";
    Play();
    EXPECT_EQ(reports->bestScoreFetches, std::vector<int>{1});
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    EXPECT_TRUE(db->levelPuts.empty());  // 0.2 s later
    // Together with the win itself this passes the 0.2 s delay of the upload.
    tw.RunFor(0.3);
    EXPECT_EQ(db->levelClassObject().levelScore, 120);
    EXPECT_EQ(gui->newRecords, 0);
    ASSERT_EQ(db->levelPuts.size(), 1u);
    ASSERT_EQ(db->userPuts.size(), 1u);
    EXPECT_EQ(db->levelPuts[0].second.levelScore, 120);
    EXPECT_NE(db->userPuts[0].first.find("Ann%2FLee"), std::string::npos) << db->userPuts[0].first;
    // The level's board once, and the weekly tournament board at the trigger.
    ASSERT_EQ(reports->scores.size(), 2u);
    // The tournament report comes first, with level 0. The level's own report follows and carries
    // the kept 120, not the score of this run.
    EXPECT_EQ(std::get<1>(reports->scores[0]), 0);
    EXPECT_TRUE(std::get<2>(reports->scores[0]));
    EXPECT_EQ(std::get<0>(reports->scores[1]), 120);
    EXPECT_FALSE(std::get<2>(reports->scores[1]));
}

TEST_F(EndOfLevelTest, OnTheLastAvailableLevelTheLevelStays) {
    ProvideHerdAssets();
    ProvideBareLevel({{TrackItem::End, 15}});
    LoadGameScene(2);
    // Lowered after loading, so that level 1 is now the last one and winning it has no level to
    // move on to.
    gui->availableLevels = 1;
    Play();
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    ASSERT_TRUE(lm->finishGame);
    // The default of 1 lets the check pass whether the key was left unset or written as 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 1);
}

TEST_F(EndOfLevelTest, CelebrationSkipsMembersDestroyedSinceItBegan) {
    ProvideHerdAssets();
    ProvideBareLevel({{TrackItem::End, 15}});
    LoadGameScene(6);
    Play();
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    // The celebration must still be pending, or destroying the members would prove nothing.
    ASSERT_TRUE(End()->IsInvoking("Celebrate"));
    // Destroy waits for the end of the frame, so the herd keeps its size and its indexes during
    // the loop. Member 0, the leader, is left alive.
    for (size_t i = 1; i < HerdSize(); ++i) Destroy(Member(i)->gameObject());
    tw.RunFor(2.0);
    EXPECT_FALSE(tw.log().Contains("exception", LogLevel::Error)) << tw.log().Dump();
}

TEST_F(EndOfLevelTest, AFollowerOrAnyOtherObjectEnteringChangesNothing) {
    ProvideHerdAssets();
    // The end is far off at 200, so the trigger fires only through the direct calls below.
    ProvideBareLevel({{TrackItem::End, 200}});
    LoadGameScene(2);
    Play();
    End()->OnTriggerEnter(Member(1)->GetComponent<Collider>());
    EXPECT_FALSE(lm->finishGame);
    End()->OnTriggerEnter(tw.Make("Rock")->AddComponent<BoxCollider>());
    EXPECT_FALSE(lm->finishGame);
    // The leader goes last, to show that the trigger was live and the earlier calls were ignored
    // because of who entered.
    End()->OnTriggerEnter(Member(0)->GetComponent<Collider>());
    EXPECT_TRUE(lm->finishGame);
}

TEST_F(EndOfLevelTest, AGemLockedAnimalBecomesOwnedAndBlocksTheLevelOffer) {
    ProvideHerdAssets();
    CharacterData* byGems = AddRecord("Zebra");
    byGems->lockedByGems = true;
    // The win alone brings gem 1, so one gem is enough to unlock this animal.
    byGems->gemsNeededToUnlock = 1;
    ProvideModel("Zebra");
    CharacterData* byLevel = AddRecord("Hippo");
    byLevel->lockedByLevel = true;
    // Winning level 1 reaches level 2, so this animal would be offered as well if the gem unlock
    // did not come first.
    byLevel->levelNeededToUnlock = 2;
    byLevel->cost = 900;
    ProvideModel("Hippo");
    ProvideBareLevel({{TrackItem::End, 15}});
    LoadGameScene(2);
    gui->animals = {Ref<CharacterData>(byGems), Ref<CharacterData>(byLevel)};
    gui->unlockAnimalWindow = Ref<GameObject>(tw.Make("UnlockWindow"));
    Play();
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    EXPECT_TRUE(gui->unlockedByGems);
    EXPECT_FALSE(gui->unlockedByLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("ZebraItem"), 1);
    EXPECT_EQ(gui->animaltoUnlock.get(), byGems);
    ASSERT_TRUE(gui->unlockedAnimal);
    // The shown model hangs under the window object that the test put in place.
    EXPECT_EQ(gui->unlockedAnimal->transform()->parent(), gui->unlockAnimalWindow->transform());
    EXPECT_EQ(gui->unlockedAnimal->layer(), 5);
}

TEST_F(EndOfLevelTest, ALevelLockedAnimalIsOfferedOnlyOnTheFirstWin) {
    ProvideHerdAssets();
    CharacterData* byLevel = AddRecord("Hippo");
    byLevel->lockedByLevel = true;
    byLevel->levelNeededToUnlock = 2;
    ProvideModel("Hippo");
    ProvideBareLevel({{TrackItem::End, 15}});
    PlayerPrefs::SetInt("MaxLevel_TB", 3);  // level 1 was won before
    PlayerPrefs::SetInt("Level", 1);
    LoadGameScene(2);
    // Set on the hub itself: level 1 is played again with level 3 already reached, so this win is
    // not a first one.
    hub->currentLevel = 1;
    hub->maxLevel = 3;
    gui->animals = {Ref<CharacterData>(byLevel)};
    Play();
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    EXPECT_FALSE(gui->unlockedByLevel);

    hub->maxLevel = 1;  // as on a first win
    // Called directly, because the trigger has already fired in this run and does not fire again.
    End()->CheckForUnlockedAnimal();
    EXPECT_TRUE(gui->unlockedByLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("HippoItem"), 0);  // offered for its cost, not given
}

TEST_F(EndOfLevelTest, ACelebrationJumpSpinsTheModelAFullTurn) {
    ProvideHerdAssets();
    ProvideBareLevel({{TrackItem::End, 200}});
    LoadGameScene(1);
    FinalLevelTrigger* end = End();
    lm->finishGame = true;  // thrown out of the death bounds, but the level is won
    // Filled by hand, since no leader has entered the trigger and Celebrate works on this list.
    end->minions = {Ref<RigidbodyInterface>(Member(0)->GetComponent<RigidbodyInterface>())};
    end->Celebrate();
    Transform* model = Minion(0)->mesh3d->transform();
    tw.RunFor(0.25);
    // Half way through the turn: a shortest-way rotation to -360 would not have moved.
    EXPECT_GT(Quaternion::Angle(model->localRotation(), Quaternion::identity()), 60.0f);
    // At more than 100 units a second upwards, the member leaves the 60 unit high DeathBounds
    // within a second.
    EXPECT_GT(Member(0)->_rigidbodyInterface->Velocity().y, 100.0f);
}

// Build, start, jump as a ripple, grow by a match, lose members, win.
TEST_F(EndOfLevelTest, WholeRunOnTheBareLevelIsWon) {
    ProvideHerdAssets();
    // The three fruits share colour 2 and stand close together, to be taken as one match. The
    // hazards are 40 apart, so that the protection gained from the first loss is over at the
    // second.
    ProvideBareLevel({{TrackItem::StartLine, 5},
                      {TrackItem::Fruit, 30, 2},
                      {TrackItem::Fruit, 33, 2},
                      {TrackItem::Fruit, 36, 2},
                      {TrackItem::Hazard, 45},
                      {TrackItem::Hazard, 85},
                      {TrackItem::End, 100}});
    LoadGameScene(3);
    // The later counts build on this: 3 at the start, 4 after the match, 3 and then 2 after the
    // hazards.
    ASSERT_EQ(HerdSize(), 3u);
    Play();
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameInProgress);
    tw.RunFor(0.5);
    Settle();

    // The ripple: the leader at once, the others after.
    Jumper* leader = Member(0);
    Jumper* last = Member(2);
    tw.PressButton("MainAction");
    // The button is down for a single step. The leader must have jumped within it and the last
    // member not yet.
    tw.Step();
    tw.ReleaseButton("MainAction");
    EXPECT_EQ(leader->numberJumps, 1);
    EXPECT_EQ(last->numberJumps, 0);
    tw.RunFor(0.2);
    EXPECT_EQ(last->numberJumps, 1);
    EXPECT_GT(last->_lastJumpTime, leader->_lastJumpTime);

    // Three fruits of one colour: a new member of that colour.
    tw.RunUntil([&] { return HerdSize() == 4; }, 4.0);
    ASSERT_EQ(HerdSize(), 4u);
    // The new member joins at the back, at index 3, and has the colour id of the fruits.
    EXPECT_EQ(Minion(3)->id(), 2);

    // The first hazard takes the leader; the next member leads.
    Ref<PlayableCharacter> second = lm->CurrentPlayableCharacters[1];
    tw.RunUntil([&] { return HerdSize() == 3; }, 3.0);
    ASSERT_EQ(HerdSize(), 3u);
    // One more step, so that the next member has taken the lead before the order is read.
    tw.Step();
    EXPECT_EQ(lm->CurrentPlayableCharacters[0], second);
    // The second hazard comes after the protection: one more loss.
    tw.RunUntil([&] { return HerdSize() == 2; }, 6.0);
    EXPECT_EQ(HerdSize(), 2u);

    tw.RunUntil([&] { return lm->finishGame; }, 4.0);
    ASSERT_TRUE(lm->finishGame);
    EXPECT_GT(lm->DistanceTraveled, 80);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    // Long enough for the score window, which opens 3.6 s after the win.
    tw.RunFor(4.0);
    EXPECT_EQ(gui->finalScores, std::vector<bool>{true});
    // A win does not change the game status. GameOver is reached by losing the herd, as the next
    // test shows.
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameInProgress);
    EXPECT_EQ(gui->gameOverScreens, 0);
    EXPECT_FALSE(tw.log().Contains("exception", LogLevel::Error)) << tw.log().Dump();
}

TEST_F(EndOfLevelTest, WholeRunThatLosesEveryMemberReachesGameOver) {
    ProvideHerdAssets();
    // Two members and two hazards, each of which takes one. The end at 150 is out of reach.
    ProvideBareLevel({{TrackItem::Hazard, 20}, {TrackItem::Hazard, 60}, {TrackItem::End, 150}});
    LoadGameScene(2);
    // Made after the scene is loaded, so it records only what happens from Play on.
    BusRecorder events;
    Play();
    tw.RunUntil([&] { return GameManager::Instance()->Status() == GameStatus::GameOver; }, 10.0);
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameOver);
    EXPECT_EQ(HerdSize(), 0u);
    EXPECT_EQ(gui->gameOverScreens, 1);
    // Keeps the index size() - 2 below from wrapping round on a short list.
    ASSERT_GE(events.names.size(), 2u);
    // The loss of the last member is announced before the end of the game, so only the last two
    // events are compared.
    EXPECT_EQ(events.names[events.names.size() - 2], "LifeLost");
    EXPECT_EQ(events.names.back(), "GameOver");
    EXPECT_FALSE(lm->finishGame);
}

#ifdef TB_CLOUD_SERVER_BIN
// However the cloud server fails, a won level completes and nothing on the device is lost.
class CloudFailureTest : public EndOfLevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CloudFailureTest, AWonLevelCompletesAndKeepsItsProgress) {
    const std::string what = GetParam();
    cloud_test::TempDir dir;
    engine::testing::CloudServerProcess server(TB_CLOUD_SERVER_BIN);
    ASSERT_TRUE(server.Start({.store = dir.File("cloud.db")})) << server.lastError();
    // Each name is turned into one way to fail. A stopped server leaves a root where nobody
    // answers, "slow" holds a reply for 5000 ms against a timeout of 300 ms, and "error" answers
    // with status 500. The remaining names are passed on as the kind of fault. A count of 10 is
    // more than the two uploads of a win, so neither gets through.
    if (what == "down")
        server.Stop();
    else if (what == "slow")
        server.Fault({{"kind", "delay"}, {"delayMs", 5000}, {"count", 10}});
    else if (what == "error")
        server.Fault({{"kind", "status"}, {"status", 500}, {"count", 10}});
    else
        server.Fault({{"kind", what}, {"count", 10}});
    const Json savedRoot = Settings::Get().Raw().value("cloudDatabaseRoot", Json());
    // Has to be in place before the scene is loaded and the real record holder starts talking to
    // the server.
    Settings::Get().Set("cloudDatabaseRoot", server.Root());
    Settings::Get().Set("cloudTimeoutMs", 300);

    ProvideHerdAssets();
    services.SetOnline(true, true, true, "Ann");
    PlayerPrefs::SetInt("allowDataCollection", 1);
    ProvideBareLevel({{TrackItem::End, 20}});
    // Read by LoadGameScene, so it must be set before that call.
    realCloud = true;
    LoadGameScene(3);
    cloud->userClassObject().userName = "Ann";
    cloud->levelClassObject().userName = "Ann";
    Play();
    lm->gotGem2 = true;
    tw.RunUntil([&] { return lm->finishGame; }, 5.0);
    tw.RunFor(0.3);  // the upload goes out 0.2 s after the win
    // The journal lists the requests that arrived, here the user's record and the level's. A
    // stopped server gets none, so there is nothing to wait for.
    if (what != "down") progression_test::WaitFor(tw, [&] { return server.Journal().size() >= 2; });
    // The condition is never true, so this waits the full 0.5 s, longer than the 300 ms timeout.
    progression_test::WaitFor(
        tw, [] { return false; }, 0.5);  // the failures come back
    tw.RunFor(3.0);
    // Both settings outlive the test and are put back before the checks.
    Settings::Get().Set("cloudDatabaseRoot", savedRoot);
    Settings::Get().Set("cloudTimeoutMs", 15000);

    EXPECT_TRUE(lm->finishGame);
    EXPECT_EQ(gui->finalScores, std::vector<bool>{true});
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level 1Gem 1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level 1Gem 3"), 1);
    EXPECT_GT(cloud->levelClassObject().levelScore, 0);
    // A first win on a fresh store, so the total is just the score of this level.
    EXPECT_EQ(cloud->userClassObject().globalScore, cloud->levelClassObject().levelScore);
    EXPECT_FALSE(tw.log().Contains("exception", LogLevel::Error)) << tw.log().Dump();
    if (what != "down") {
        auto journal = server.Journal();
        ASSERT_GE(journal.size(), 2u);
        // Both went out; transfers run side by side, so they may arrive in either order.
        std::set<std::string> targets = {journal[0]["target"], journal[1]["target"]};
        EXPECT_EQ(targets, (std::set<std::string>{"/level:%201/Ann.json", "/Users/UserInfo:%20Ann.json"}));
        // The requests arrived but none was stored, so the progress checked above can only come
        // from the device.
        EXPECT_EQ(server.Dump().size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudFailureTest,
                         ::testing::Values("down", "slow", "close", "garbage", "error"));
#endif

}  // namespace
}  // namespace herd_test
