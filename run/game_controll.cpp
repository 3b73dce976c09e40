/*
 * Keeps one hub object alive across scene loads and, whenever a scene brings a hub of its own,
 * points the survivor at that scene's objects, settles which level to play and loads it. Awake
 * leads into updateActualReferences, which runs the set-up steps in a fixed order because later
 * ones read what earlier ones stored or bound. PlayerPrefs carries the week, level, tournament and
 * total counters between runs. The GA_ methods form a second path, called around play: they update
 * stored totals, then pass the facts to the engine analytics, subject to consent, and to the
 * analytics front if there is one.
 */
#include "run/game_controll.h"

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/services/ads_provider.h"
#include "engine/services/analytics.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "localisation/ui_hashtable_lang.h"
#include "progression/achieves_manager.h"
#include "progression/analytics_events.h"
#include "progression/db_class_manager.h"
#include "progression/internet_class.h"
#include "progression/lives_manager.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/service_tools.h"
#include "progression/social_manager.h"
#include "progression/update_items_manager.h"
#include "progression/video_ad_manager.h"
#include "run/base/hf_event_manager.h"
#include "run/level_manager.h"
#include "run/prefab_controll.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"
#include "world/swarm_runner_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

// Asks for the device's own network state, without a probe, so it can stand first in a chain of
// costlier tests.
bool DeviceHasNetwork() {
    return Device::internetReachability() != NetworkReachability::NotReachable;
}

// The named scene object's component of type T into `field`; a missing object keeps the old value.
template <typename T>
void Bind(const char* objectName, Ref<T>& field) {
    // T is deduced from the field, so the member's declared type decides which component is looked
    // up.
    GameObject* go = GameObject::Find(objectName);
    if (!go) return;
    T* component = go->GetComponent<T>();
    // Unlike a missing object, a found object without the component does overwrite the field, with
    // an empty reference. A stale pointer to the previous scene's component is thus not kept, and
    // callers must test the reference before use.
    if (!component)
        Log::Warning(Str("GameControll: the object \"", objectName, "\" has no ",
                         hf_detail::ReadableTypeName(typeid(T)), " component; its reference is now empty"));
    field = Ref<T>(component);
}

using P = AnalyticsParameter;

}  // namespace

void GameControll::Awake() {
    // A missing key counts as no consent. The survivor keeps the value read in its own Awake,
    // since updateActualReferences does not read the key again.
    _allowDataCollection = PlayerPrefs::GetInt("allowDataCollection", 0) != 0;
    // The instance is set before the set-up runs, because set-up ends up loading a level and code
    // reached from there may go through GameControll::instance.
    if (!instance) {
        instance = Ref<GameControll>(this);
        DontDestroyOnLoad(gameObject());
        updateActualReferences();
    } else if (instance.get() != this) {
        // The surviving hub re-binds to this scene; this copy (and the consent it read) goes.
        instance->updateActualReferences();
        Destroy(gameObject());
    }
}

void GameControll::Start() {
    // A later scene's copy removes itself when it wakes, but the engine may still start it that
    // frame: only the surviving hub starts the ads, once, with the consent it read.
    if (instance.get() != this) return;
    // InitAds does not test consent itself, so this check is what holds the ads back; another
    // caller would need the same check.
    if (allowDataCollection()) InitAds();
}

void GameControll::InitAds() {
    AdsProvider& ads = AdsProvider::Instance();
    ads.SetClientSideCallbacks(true);
    ads.AdvertiserId();  // asked for as the provider expects; the game has no use for it
    ads.ValidateIntegration();
    ads.Init(Settings::Get().String("adsAppKey"),
             {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
}

// Shifts the day of the year by the weekday of 1 January, so weeks turn on myFirstDOW and week 1
// may be short. In 2019, 1 January is a Tuesday, giving an offset of 2: Saturday 5 January is (4 +
// 2) / 7 + 1 = 1 and Sunday 6 January is (5 + 2) / 7 + 1 = 2. The + 7 keeps the remainder from
// going negative when the first weekday is later in the week than 1 January.
int GameControll::WeekNumber(const DateTime& date) const {
    const DateTime firstOfYear(date.Year(), 1, 1);
    const int weekdayOfFirst = (firstOfYear.DayOfWeek() - myFirstDOW + 7) % 7;
    return (date.DayOfYear() - 1 + weekdayOfFirst) / 7 + 1;
}

// Turns the week into a count that keeps growing over New Year, which lets WeeklyReset compare
// weeks with a plain "less than". 31 December 2019 is week 53; 1 January 2020 is week 1 plus the
// 53 of 2019, so 54. The number therefore steps at New Year even in the middle of a calendar week.
int GameControll::ComputeWeekOfYear(const DateTime& now) {
    LastDay = DateTime(now.Year(), 12, 31);
    int week = WeekNumber(now);
    weeksOnYear = WeekNumber(LastDay);
    // The current year is left out of the sum, as its weeks so far are already in week. For 2019
    // the loop does not run.
    for (int year = firstYearConst; year < now.Year(); ++year) {
        weeksOnYear = WeekNumber(DateTime(year, 12, 31));
        week += weeksOnYear;
    }
    return week;
}

// The order matters. The week is stored before WeeklyReset reads it back, the level manager is
// bound before SettleLevels uses it, firstTime is cleared after SettleLevels has tested it, and
// maxLevel is settled before the tournament prize compares against it.
void GameControll::updateActualReferences() {
    // 1. Week number.
    weekOfYear = ComputeWeekOfYear(Clock::Current().Now());
    PlayerPrefs::SetInt("weekOfYearPP", weekOfYear);

    // 2. Connectivity flag; the probe blocks, so it runs only when the device has a network.
    RefreshInternetReachable();

    // 3. Re-binding by object name.
    BindSceneObjects();

    // 4. Current and highest level.
    SettleLevels();

    // Pug is the bundle animal every player owns from the first start.
    if (firstTime) PlayerPrefs::SetInt("PugItem", 1);

    // 5.
    firstTime = false;

    // 6. Weekly reset.
    WeeklyReset();
}

void GameControll::BindSceneObjects() {
    Bind("VFXControll", _vfxControll);
    Bind("SFXControll", _sfxControll);
    Bind("LevelManager", _levelManager);
    Bind("UICamera", _guiManager);
    Bind("PrefabControll", _prefabControll);
    Bind("SwarmRunnerControll", _swarmRunnerControll);
    // The list is replaced, not extended, so spawners of earlier scenes do not pile up; a scene
    // without the object leaves the former list in place.
    if (GameObject* go = GameObject::Find("PlatformSpawner")) _actualPlatformSpawners = {Ref<GameObject>(go)};
    if (GameObject* go = GameObject::Find("MatchObjectsSpawner"))
        _actualMatchSpawners = {Ref<GameObject>(go)};
    if (GameObject* go = GameObject::Find("Texts")) {
        // Here a missing component keeps the language tables already held, unlike Bind, which
        // would empty the reference.
        if (auto* texts = go->GetComponent<UIHashtableLang>())
            HashTableLang = texts->Tables();
        else
            Log::Warning("GameControll: the object \"Texts\" has no UIHashtableLang component");
    }
    Bind("UI_GO_LiveBar", livesManager);

    // This manager sits on the hub's own object and so survives scene loads with it. It is added
    // on the first pass and found again on later ones.
    DBClassManager* db = GetComponent<DBClassManager>();
    if (!db) db = gameObject()->AddComponent<DBClassManager>();
    _dbClassManager = Ref<DBClassManager>(db);

    // An existing "AdsEvents" object blocks a second copy. The new copy is given that name below,
    // which is what lets the next pass find it for as long as it exists.
    if (!GameObject::Find("AdsEvents") && adsEventsPrefab) {
        GameObject* ads = Instantiate(adsEventsPrefab.get());
        if (ads) {
            _AdManagerInstance = Ref<VideoAdManager>(ads->GetComponent<VideoAdManager>());
            if (!_AdManagerInstance)
                Log::Warning(Str("GameControll: the ads template \"", adsEventsPrefab->name(),
                                 "\" has no VideoAdManager; ads stay off"));
            ads->SetName("AdsEvents");
        }
    }

    // Without a level manager bound at all the scene counts as no tutorial.
    const bool tutorial = _levelManager && _levelManager->isTutorial;
    // A tutorial scene leaves _socialManager as it was, while the other three components of the
    // same object are bound in either case. This needs _levelManager bound first, as done above.
    if (!tutorial) Bind("SocialPrefab", _socialManager);
    Bind("SocialPrefab", _scoreReportmanager);
    Bind("SocialPrefab", _updateItemsManager);
    Bind("SocialPrefab", _achievesManager);
}

// The tests run from left to right and stop at the first failure, so a device without a network is
// asked neither for a connection nor for a signed-in user.
bool GameControll::OnlineAndSignedIn() const {
    return DeviceHasNetwork() && InternetClass::hasConnection() &&
           PlatformGamesService::LocalUserAuthenticated();
}

void GameControll::SettleLevels() {
    // Without a level manager nothing is loaded, and currentLevel and maxLevel keep their former
    // values.
    if (!_levelManager) return;
    LevelManager* lm = _levelManager.get();
    // Must come before lm->currentLevel is read below.
    lm->ReadActualLevel();
    if (lm->isTutorial) {
        // With both numbers at 0 the jump to the highest level further down cannot apply, so the
        // tutorial stays the level that is loaded.
        currentLevel = 0;
        maxLevel = 0;
    } else {
        currentLevel = lm->currentLevel;
        maxLevel = PlayerPrefs::GetInt("MaxLevel_TB", 1);
        // Entered just when the level to play passes the stored record, so replaying an older
        // level uploads nothing. The record is saved locally first, whether or not the player is
        // online.
        if (maxLevel < currentLevel) {
            maxLevel = currentLevel;
            PlayerPrefs::SetInt("MaxLevel_TB", currentLevel);
            if (OnlineAndSignedIn()) {
                // Caps the number that is reported: with current level 51 and 50 levels available,
                // 50 goes to the leaderboard and the user record. The stored "MaxLevel_TB" stays
                // at 51.
                if (_guiManager && _guiManager->availableLevels < maxLevel)
                    maxLevel = _guiManager->availableLevels;
                if (_scoreReportmanager) _scoreReportmanager->ReportScore(maxLevel, 0, false);
                if (_dbClassManager) {
                    _dbClassManager->userClassObject().maxLevel = maxLevel;
                    // Like every other upload, the record goes to the cloud only with consent.
                    if (allowDataCollection()) _dbClassManager->PutUserRecord();
                }
            }
        }
    }
    // On the first pass after the start, play resumes at the highest level: with level 3 stored
    // and a record of 7, level 7 is loaded. Later passes keep the level that was chosen, and a
    // nonzero overrideLevel always wins over the jump. The hub, the level manager, its path and
    // the stored "Level" are changed together so that they agree.
    if (currentLevel < maxLevel && firstTime && lm->overrideLevel == 0) {
        currentLevel = maxLevel;
        lm->currentLevel = maxLevel;
        lm->path = "Levels/Level_" + std::to_string(maxLevel);
        PlayerPrefs::SetInt("Level", maxLevel);
    }
    // Last on purpose: the level number and path may have just been changed above.
    lm->loadLevel();
}

// Compares the week stored by this set-up with the week of the last reset. On a first run
// "Oldweek" is 0, so the week is merely noted and nothing is cleared. A gap of several weeks leads
// to one reset, and a clock set back to an earlier week leads to none.
void GameControll::WeeklyReset() {
    const int week = PlayerPrefs::GetInt("weekOfYearPP", 0);
    const int oldWeek = PlayerPrefs::GetInt("Oldweek", 0);
    if (oldWeek != 0 && oldWeek < week) {
        // Stored before the rest, so further scene loads in the same week do not reset the
        // counters again.
        PlayerPrefs::SetInt("Oldweek", week);
        for (const char* key : {"EndlessMatches", "EndlessCoins", "EndlessYards", "EndlessFlags"})
            PlayerPrefs::SetInt(key, 0);
        if (PlayerPrefs::GetInt("EnterTournament", 0) == 1) CalimTournamentPrice();
    } else if (oldWeek == 0) {
        PlayerPrefs::SetInt("Oldweek", week);
    }
}

// Packs three flags into decimal digits: gems 1 and 3 without gem 2 give 101, and none gives 0. A
// gem counts when its stored value is exactly 1.
int GameControll::CheckGems(int level) {
    const std::string stem = "Level " + std::to_string(level) + "Gem ";
    return 100 * (PlayerPrefs::GetInt(stem + "1", 0) == 1) + 10 * (PlayerPrefs::GetInt(stem + "2", 0) == 1) +
           (PlayerPrefs::GetInt(stem + "3", 0) == 1);
}

void GameControll::ClearCache() {
    Folders::ClearCache();
}

void GameControll::CalimTournamentPrice() {
    // The player's highest level must be strictly above levelTournament: with both at 10 there is
    // no prize.
    if (!_guiManager || !(_guiManager->levelTournament < maxLevel)) return;
    // A missing ranking reads as 0 and ends the claim here.
    const int ranking = PlayerPrefs::GetInt("UserRanking", 0);
    if (ranking <= 0) return;
    int place = 0;
    int coins = 0;
    // The bounds are inclusive and tested in rising order, so each branch needs just its upper
    // limit: rank 20 gets place 4 with 600 coins, rank 21 place 5 with 400, and rank 101 leaves
    // without a prize.
    if (ranking == 1) {
        place = 1, coins = 3000;
    } else if (ranking == 2) {
        place = 2, coins = 2000;
    } else if (ranking == 3) {
        place = 3, coins = 1000;
    } else if (ranking <= 20) {
        place = 4, coins = 600;
    } else if (ranking <= 50) {
        place = 5, coins = 400;
    } else if (ranking <= 100) {
        place = 6, coins = 100;
    } else {
        return;
    }
    // The last argument runs from 0 to 3 with the running week count; week 54 gives 2.
    _guiManager->EndTournamentPrice(place, coins, PlayerPrefs::GetInt("weekOfYearPP", 0) % 4);
    // The empty first entry lets kinds 1 to 4 index the table directly. The kind affects the log
    // line, not the prize.
    static const char* kKinds[] = {"", "matches", "coins", "yards", "flags"};
    const int kind = PlayerPrefs::GetInt("OldTournament", 0);
    Log::Info(Str("Tournament prize paid: the ", kind >= 1 && kind <= 4 ? kKinds[kind] : "unknown",
                  " tournament, place ", place, ", ", coins, " coins"));
}

// Waits for the probe's answer. Raising the write number first makes the answer of a probe still
// under way count as outdated.
void GameControll::RefreshInternetReachable() {
    ++reachableWrites_;
    PlayerPrefs::SetInt("InternetReachable", InternetClass::Online() ? 1 : 0);
}

// Each request remembers its own write number. If it takes 5 and a blocking refresh then raises
// the counter to 6, the late answer finds 5 against 6 and is dropped, so it cannot overwrite the
// newer flag.
void GameControll::RefreshInternetReachableLater() {
    const uint64_t write = ++reachableWrites_;
    // The callback holds a reference it can test, not a bare this, because the answer may arrive
    // after the hub is gone.
    Ref<GameControll> self(this);
    InternetClass::StartProbe([self, write](bool online) {
        // A later write (a blocking probe since) is newer than this answer.
        if (self && self->reachableWrites_ == write) PlayerPrefs::SetInt("InternetReachable", online ? 1 : 0);
    });
}

void GameControll::GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial) {
    if (_dbClassManager) _dbClassManager->levelClassObject().levelNumber = levelToPlay;
    // Nothing in this frame reads the flag, so the probe runs off the frame.
    RefreshInternetReachableLater();
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("missionStarted", {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen),
                                                        P("IsTutorial", isTutorial)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_startLevel(levelToPlay, maxLevelOpen, isTutorial);
    // The cloud's best of this level, for the end of a won level. Cleared first, so a read that
    // never comes (signed out, offline, no answer) leaves 0, not an earlier level's best.
    PlayerPrefs::SetInt("CurrentLevelScore", 0);
    // The answer arrives later, if at all, so the stored score must not be read as final straight
    // after this call.
    if (PlatformGamesService::LocalUserAuthenticated() && _scoreReportmanager)
        _scoreReportmanager->getLevelMaxScore(levelToPlay);
}

// Serves won and failed runs alike. The lifetime totals grow before the branch on levelComplete,
// so a failed run adds its animals and distance too.
void GameControll::GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score,
                                  int secondsPlayed, bool isTutorial, bool newBestScore,
                                  const std::string& lastCluster, int maxSwarmAlive, int continues,
                                  int coinsWon, bool levelComplete) {
    // Uses the blocking probe, in contrast to GA_startLevel, so the flag is up to date for the
    // code that follows.
    RefreshInternetReachable();
    PlayerPrefs::SetInt("AnimalsFreed", PlayerPrefs::GetInt("AnimalsFreed", 0) + matches);
    // The fraction is cut off before adding, so a run of 812.9 adds 812. Without a level manager
    // the run adds 0.
    const int distance = _levelManager ? static_cast<int>(_levelManager->DistanceTraveled) : 0;
    PlayerPrefs::SetInt("DistanceTraveled", PlayerPrefs::GetInt("DistanceTraveled", 0) + distance);
    // The reports send the stored lifetime totals, not this run's figures, which is why both
    // totals above are written first.
    if (allowDataCollection() && _achievesManager) {
        // Each report may end the reporter's scene object; the reference is tested before each.
        if (_achievesManager)
            _achievesManager->runAchievementReport(PlayerPrefs::GetInt("DistanceTraveled", 0));
        if (_achievesManager) _achievesManager->freeAchievementReport(PlayerPrefs::GetInt("AnimalsFreed", 0));
        if (_achievesManager) _achievesManager->gemsCollectedReport(PlayerPrefs::GetInt("GemsGotted", 0));
        if (_achievesManager)
            _achievesManager->unlockAnimalsReport(PlayerPrefs::GetInt("AnimalsUnlocked", 0));
        if (_achievesManager)
            _achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    }
    // Worked out once for the engine events of both outcomes; the analytics front is handed the
    // raw seconds.
    const int minutes = AnalyticsEvents::MinutesPlayed(secondsPlayed);
    if (levelComplete) {
        if (AnalyticsEvents* analytics = ServiceTools::Analytics())
            analytics->GA_finishLevel(levelToPlay, maxLevelOpen, matches, score, secondsPlayed, isTutorial,
                                      true, lastCluster, maxSwarmAlive, continues, coinsWon);
        if (allowDataCollection()) {
            EngineAnalytics::CustomEvent(
                "missionComplete", {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("Score", score),
                                    P("isTutorial", isTutorial)});
            EngineAnalytics::CustomEvent(
                "missionCompleteStats",
                {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("MinutesPlayed", minutes),
                 P("Matches", matches), P("LastCluster", lastCluster), P("MaxSwarm", maxSwarmAlive),
                 P("Continues", continues), P("CoinsWon", coinsWon)});
        }
    } else {
        // A failure is sent as one event with all its figures, while a win is split into a result
        // event and a statistics event.
        if (allowDataCollection())
            EngineAnalytics::CustomEvent(
                "missionFailed",
                {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("Score", score),
                 P("Matches", matches), P("LastCluster", lastCluster), P("MaxSwarm", maxSwarmAlive),
                 P("MinutesPlayed", minutes), P("SecondsPlayed", secondsPlayed), P("isTutorial", isTutorial),
                 P("Continues", continues), P("CoinsWon", coinsWon)});
        if (AnalyticsEvents* analytics = ServiceTools::Analytics())
            analytics->GA_finishLevel(levelToPlay, maxLevelOpen, matches, score, secondsPlayed, isTutorial,
                                      false, lastCluster, maxSwarmAlive, continues, coinsWon);
    }
}

void GameControll::GA_share(int levelToPlay, int maxLevelOpen, const std::string& sceneInvocation) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent(
            "social", {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("Scene", sceneInvocation)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_share(levelToPlay, maxLevelOpen, sceneInvocation);
}

void GameControll::GA_viewAd(int levelToPlay, const std::string& adLocation) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("adShow", {P("MaxLevel", levelToPlay), P("Location", adLocation)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_viewAd(maxLevel, adLocation, levelToPlay);
}

void GameControll::GA_extraCharOpen(int levelToPlay, int maxLevelOpen, int cost,
                                    const std::string& charName) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("itemCollected", {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen),
                                                       P("Cost", cost), P("CharName", charName)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_extraCharOpen(levelToPlay, maxLevelOpen, cost, charName);
}

// Sent under a different event name from GA_continue, so the two kinds of continue are counted
// apart.
void GameControll::GA_extraContinue(int levelToPlay, int maxLevelOpen, int cost) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("extraContinue",
                                     {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("Cost", cost)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_extraContinue(levelToPlay, maxLevelOpen, cost);
}

void GameControll::GA_charSelected(int levelToPlay, int maxLevelOpen, const std::string& charName) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent(
            "itemActioned", {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("CharName", charName)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_charSelected(levelToPlay, maxLevelOpen, charName);
}

void GameControll::GA_continue(int levelToPlay, int maxLevelOpen, int cost) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("continue",
                                     {P("Level", levelToPlay), P("MaxLevel", maxLevelOpen), P("Cost", cost)});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_continue(levelToPlay, maxLevelOpen, cost);
}

// The index goes out as text in both parameters: step 3 is sent as "3" and "Tutorial_3".
void GameControll::GA_tutorial(int index) {
    if (allowDataCollection())
        EngineAnalytics::CustomEvent("Tutorial", {P("tutorialID", std::to_string(index)),
                                                  P("tutorialName", "Tutorial_" + std::to_string(index))});
    if (AnalyticsEvents* analytics = ServiceTools::Analytics()) analytics->GA_tutorial(index);
}

namespace {
// Runs during static initialisation. The names are plain strings, independent of the C++
// identifiers, so renaming a member leaves its registered name as it was unless the string is
// changed too.
const auto reg = ComponentType<GameControll>("GameControll")
                     .Field("minMatchForCombo", &GameControll::minMatchForCombo)
                     .Field("matchCounter", &GameControll::matchCounter)
                     .Field("collectMatcherValue", &GameControll::collectMatcherValue)
                     .Field("doMatcValue", &GameControll::doMatcValue)
                     .Field("adsEventsPrefab", &GameControll::adsEventsPrefab)
                     .Field("myCI", &GameControll::myCI)
                     .Field("currentLevel", &GameControll::currentLevel)
                     .Field("maxLevel", &GameControll::maxLevel)
                     .Field("firstTime", &GameControll::firstTime)
                     .Method("ClearCache", &GameControll::ClearCache)
                     .Method("CalimTournamentPrice", &GameControll::CalimTournamentPrice);
}  // namespace
