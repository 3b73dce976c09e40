#pragma once
// GameControll: the game's one persistent hub. The first hub object created becomes `instance`
// and survives every scene load; each later scene that carries a hub makes the instance re-bind
// its references to that scene's objects by object name, settle the level numbers and load the
// level, and then removes the newcomer. Almost every component reaches the services through
// GameControll::instance.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/device/clock.h"
#include "localisation/language_tables.h"

class LevelManager;
class SFXControll;
class VFXControll;
class LivesManager;
class PrefabControll;
class SwarmRunnerControll;
class GUIManager;
class VideoAdManager;
class DBClassManager;
class SocialManager;
class ScoreReportManager;
class UpdateItemsManager;
class AchievesManager;

class GameControll : public engine::Component {
public:
    // How the calendar counts weeks (the culture's rule; "en-US" counts from 1 January).
    enum class CalendarWeekRule { FirstDay = 0, FirstFullWeek = 1, FirstFourDayWeek = 2 };

    inline static engine::Ref<GameControll> instance;

    engine::Ref<LevelManager> _levelManager;
    std::shared_ptr<localisation::LanguageTables> HashTableLang;
    engine::Ref<SFXControll> _sfxControll;
    engine::Ref<VFXControll> _vfxControll;
    engine::Ref<LivesManager> livesManager;
    engine::Ref<PrefabControll> _prefabControll;
    std::vector<engine::Ref<engine::GameObject>> _actualPlatformSpawners;
    std::vector<engine::Ref<engine::GameObject>> _actualMatchSpawners;
    engine::Ref<SwarmRunnerControll> _swarmRunnerControll;
    engine::Ref<GUIManager> _guiManager;
    int minMatchForCombo = 3;
    // Shown in the HUD as the number followed by " Matches".
    int matchCounter = 0;
    int collectMatcherValue = 1;
    int doMatcValue = 9;
    engine::Ref<engine::GameObject> adsEventsPrefab;
    engine::Ref<VideoAdManager> _AdManagerInstance;
    engine::Ref<DBClassManager> _dbClassManager;
    engine::Ref<SocialManager> _socialManager;
    engine::Ref<ScoreReportManager> _scoreReportmanager;
    engine::Ref<UpdateItemsManager> _updateItemsManager;
    engine::Ref<AchievesManager> _achievesManager;
    // The realtime database's root reference, set by CloudDatabaseManager; read by nothing else.
    std::string reference;
    std::string myCI = "en-US";
    std::string myCal = "Gregorian";
    CalendarWeekRule myCWR = CalendarWeekRule::FirstDay;
    int myFirstDOW = 0;  // Sunday
    engine::DateTime LastDay;
    static constexpr int firstYearConst = 2019;
    int weekOfYear = 0;
    int weeksOnYear = 0;
    std::string leaderboard;
    std::string TournamentLeaderboard;
    int currentLevel = 0;
    int maxLevel = 0;
    bool firstTime = true;

    bool allowDataCollection() const { return _allowDataCollection; }

    void Awake() override;
    void Start() override;

    void InitAds();
    // The set-up step: week number, connectivity flag, re-binding, levels, weekly reset.
    void updateActualReferences();
    // 100 x gem 1 + 10 x gem 2 + gem 3 of a level ("Level " + level + "Gem " + k).
    int CheckGems(int level);
    void ClearCache();
    void CalimTournamentPrice();

    // The week number of a date under the hub's calendar rule (week 1 holds 1 January).
    int WeekNumber(const engine::DateTime& date) const;
    // The week number as the hub counts it: this year's week plus the weeks of every year from
    // 2019 up to the last one.
    int ComputeWeekOfYear(const engine::DateTime& now);

    // Analytics facade: each sends its engine event only with consent, and hands the same facts
    // to the analytics front when the service starter has one.
    void GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial);
    void GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score, int secondsPlayed,
                        bool isTutorial, bool newBestScore, const std::string& lastCluster, int maxSwarmAlive,
                        int continues, int coinsWon, bool levelComplete);
    void GA_share(int levelToPlay, int maxLevelOpen, const std::string& sceneInvocation);
    void GA_viewAd(int levelToPlay, const std::string& adLocation);
    void GA_extraCharOpen(int levelToPlay, int maxLevelOpen, int cost, const std::string& charName);
    void GA_extraContinue(int levelToPlay, int maxLevelOpen, int cost);
    void GA_charSelected(int levelToPlay, int maxLevelOpen, const std::string& charName);
    void GA_continue(int levelToPlay, int maxLevelOpen, int cost);
    // A finished tutorial step, and the current step once more when the tutorial ends.
    void GA_tutorial(int index);

protected:
    bool _allowDataCollection = false;

private:
    void BindSceneObjects();
    void SettleLevels();
    void WeeklyReset();
    bool OnlineAndSignedIn() const;
    // "InternetReachable": 1 when the device reports a network and the probe passes; at once, or
    // from an answer on a later frame (dropped when the flag was written again in between).
    void RefreshInternetReachable();
    void RefreshInternetReachableLater();
    uint64_t reachableWrites_ = 0;
};
