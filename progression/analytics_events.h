#pragma once
// AnalyticsEvents, the game's front to the mobile analytics SDK. The service starter creates it
// (with consent only) and starts it once the SDK's dependencies are available; until then every
// event operation returns at once and sends nothing. Events offered before are dropped, not queued.

#include <cstdint>
#include <string>

class AnalyticsEvents {
public:
    // The game's own event and parameter names; the SDK's predefined ones are in AnalyticsSdk.
    std::string _eventMissionCompleteStats = "MissionCompleteStats";
    std::string _eventMissionFailed = "MissionFailed";
    std::string _eventAdShow = "AdShow";
    std::string _eventItemCollected = "ItemCollected";
    std::string _eventExtraContinue = "ExtraContinue";
    std::string _eventItemActioned = "ItemActioned";
    std::string _eventContinue = "Continue";
    std::string _eventTutorial = "Tutorial";
    std::string _eventOpenAnimalStore = "OpenAnimalStore";
    std::string _paramMaxLevel = "MaxLevel";
    std::string _paramIsTutorial = "IsTutorial";
    std::string _paramMinutesPlayed = "MinutesPlayed";
    std::string _paramMatches = "Matches";
    std::string _paramLastCluster = "LastCluster";
    std::string _paramMaxSwarm = "MaxSwarm";
    std::string _paramContinues = "Continues";
    std::string _paramCoinsWon = "CoinsWon";
    std::string _paramScore = "Score";
    std::string _paramSecondsPlayed = "SecondsPlayed";
    std::string _paramScene = "Scene";
    std::string _paramTutorialID = "TutorialID";
    std::string _paramTutorialName = "TutorialName";
    std::string _paramComplete = "GameComplete";
    bool analyticsInitialized = false;

    // seconds / 60, truncated, at most 8.
    static int MinutesPlayed(int secondsPlayed);

    // Starts the SDK once the services are ready (ServiceTools::Initialized).
    void init();
    // Collection on, the sign-up method "Google", visits from 10 s, idle time-out 30 min.
    void InitializeAnalytics();

    void GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial);
    void GA_OpenAnimalStore(int currentLevel, int maxLevel);
    void GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score, int secondsPlayed,
                        bool isTutorial, bool levelComplete, const std::string& lastCluster,
                        int maxSwarmAlive, int continues, int coinsWon);
    void GA_share(int levelToPlay, int maxLevelOpen, const std::string& sceneInvocation);
    void GA_viewAd(int maxLevelOpen, const std::string& adLocation, int levelToPlay);
    // `maxLevelOpen` and `package` are not sent.
    void GA_VirtualCurrencyPurchase(int maxLevelOpen, int cost, int package, const std::string& coin);
    void GA_extraCharOpen(int levelToPlay, int maxLevelOpen, int cost, const std::string& charName);
    void GA_extraContinue(int levelToPlay, int maxLevelOpen, int cost);
    void GA_charSelected(int levelToPlay, int maxLevelOpen, const std::string& charName);
    void GA_continue(int levelToPlay, int maxLevelOpen, int cost);
    void GA_tutorial(int index);
};
