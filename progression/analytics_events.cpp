/*
 * Sends the game's progress, spending and sharing moments to the analytics SDK as named events
 * with typed parameters. init has to succeed first: it configures the SDK and sets
 * analyticsInitialized, the flag that each GA_ method tests before doing anything else. After that
 * the calls are independent of each other, since no event is buffered or combined with a later
 * one. Most methods send a single event, while GA_finishLevel sends between two and four depending
 * on the result.
 */
#include "progression/analytics_events.h"

#include <algorithm>

#include "engine/services/analytics.h"
#include "progression/service_tools.h"

using namespace engine;

namespace {
using P = AnalyticsParameter;
// Looked up at each use, so no pointer to the SDK is held before the services are ready.
AnalyticsSdk& Sdk() {
    return AnalyticsSdk::Instance();
}
// The level goes out under the SDK's predefined name, while the highest open level uses the game's
// own _paramMaxLevel.
constexpr const char* kLevel = AnalyticsSdk::kParameterLevel;
}  // namespace

// Integer division drops the started minute: 59 s gives 0, 150 s gives 2, and 3600 s would give 60
// but is cut to 8. The value 8 therefore means eight minutes or more. There is no lower bound, so
// callers pass a non-negative time.
int AnalyticsEvents::MinutesPlayed(int secondsPlayed) {
    return std::min(secondsPlayed / 60, 8);
}

// Can be called repeatedly: while the services are not ready it changes nothing and a later call
// tries again, and once the flag is set the configuration is not repeated.
void AnalyticsEvents::init() {
    if (!analyticsInitialized && ServiceTools::Initialized()) InitializeAnalytics();
}

void AnalyticsEvents::InitializeAnalytics() {
    AnalyticsSdk& sdk = Sdk();
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.SetUserProperty(AnalyticsSdk::kUserPropertySignUpMethod, "Google");
    // Both durations are in milliseconds: 10,000 here and 1,800,000 on the next line.
    sdk.SetMinimumSessionDuration(10 * 1000);
    sdk.SetSessionTimeoutDuration(30 * 60 * 1000);
    // Set last, so the event methods open only after the whole configuration has been applied.
    analyticsInitialized = true;
}

void AnalyticsEvents::GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(AnalyticsSdk::kEventLevelStart, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                                    P(_paramIsTutorial, isTutorial)});
}

void AnalyticsEvents::GA_OpenAnimalStore(int currentLevel, int maxLevel) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventOpenAnimalStore, {P(kLevel, currentLevel), P(_paramMaxLevel, maxLevel)});
}

// A win sends the level end and the statistics, plus a level-up when it was the highest open
// level; a loss sends one failure event. Both end with the score event. Winning level 12 with 12
// open gives four events, winning level 5 with 12 open gives three, and a loss gives two.
void AnalyticsEvents::GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score,
                                     int secondsPlayed, bool isTutorial, bool levelComplete,
                                     const std::string& lastCluster, int maxSwarmAlive, int continues,
                                     int coinsWon) {
    if (!analyticsInitialized) return;
    const int minutes = MinutesPlayed(secondsPlayed);
    AnalyticsSdk& sdk = Sdk();
    if (levelComplete) {
        sdk.LogEvent(AnalyticsSdk::kEventLevelEnd, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                                    P(_paramIsTutorial, isTutorial)});
        // Carries neither the score nor the tutorial flag; for a win these travel in the score
        // event below and the level-end event above.
        sdk.LogEvent(
            _eventMissionCompleteStats,
            {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen), P(_paramSecondsPlayed, secondsPlayed),
             P(_paramMinutesPlayed, minutes), P(_paramMatches, matches), P(_paramLastCluster, lastCluster),
             P(_paramMaxSwarm, maxSwarmAlive), P(_paramContinues, continues), P(_paramCoinsWon, coinsWon)});
        // Replays of older levels are not a level-up. maxLevelOpen must be the value from before
        // this win opens the next level: with 12 already raised to 13, winning level 12 would not
        // match.
        if (levelToPlay == maxLevelOpen) sdk.LogEvent(AnalyticsSdk::kEventLevelUp, {P(kLevel, levelToPlay)});
    } else {
        sdk.LogEvent(
            _eventMissionFailed,
            {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen), P(_paramScore, score),
             P(_paramMatches, matches), P(_paramLastCluster, lastCluster), P(_paramMaxSwarm, maxSwarmAlive),
             P(_paramMinutesPlayed, minutes), P(_paramSecondsPlayed, secondsPlayed),
             P(_paramIsTutorial, isTutorial), P(_paramContinues, continues), P(_paramCoinsWon, coinsWon)});
    }
    // Sent for wins and losses alike, with 1 or 0 telling them apart.
    sdk.LogEvent(AnalyticsSdk::kEventPostScore,
                 {P(_paramComplete, levelComplete ? 1 : 0), P(AnalyticsSdk::kParameterScore, score),
                  P(kLevel, levelToPlay)});
}

void AnalyticsEvents::GA_share(int levelToPlay, int maxLevelOpen, const std::string& sceneInvocation) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(AnalyticsSdk::kEventShare, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                               P(_paramScene, sceneInvocation)});
}

// The parameter order differs from the neighbouring methods: the highest open level comes first
// and the level played last.
void AnalyticsEvents::GA_viewAd(int maxLevelOpen, const std::string& adLocation, int levelToPlay) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventAdShow, {P(_paramMaxLevel, maxLevelOpen), P(kLevel, levelToPlay),
                                  P(AnalyticsSdk::kParameterLocation, adLocation)});
}

void AnalyticsEvents::GA_VirtualCurrencyPurchase(int maxLevelOpen, int cost, int package,
                                                 const std::string& coin) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(
        AnalyticsSdk::kEventSpendVirtualCurrency,
        {P(AnalyticsSdk::kParameterValue, cost), P(AnalyticsSdk::kParameterVirtualCurrencyName, coin)});
}

void AnalyticsEvents::GA_extraCharOpen(int levelToPlay, int maxLevelOpen, int cost,
                                       const std::string& charName) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventItemCollected,
                   {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                    P(AnalyticsSdk::kParameterPrice, cost), P(AnalyticsSdk::kParameterCharacter, charName)});
}

// Sends the same three parameters as GA_continue; only the event name separates the two.
void AnalyticsEvents::GA_extraContinue(int levelToPlay, int maxLevelOpen, int cost) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventExtraContinue, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                         P(AnalyticsSdk::kParameterPrice, cost)});
}

void AnalyticsEvents::GA_charSelected(int levelToPlay, int maxLevelOpen, const std::string& charName) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventItemActioned, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                        P(AnalyticsSdk::kParameterCharacter, charName)});
}

void AnalyticsEvents::GA_continue(int levelToPlay, int maxLevelOpen, int cost) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventContinue, {P(kLevel, levelToPlay), P(_paramMaxLevel, maxLevelOpen),
                                    P(AnalyticsSdk::kParameterPrice, cost)});
}

// The index is sent both as a number and inside a name, so 3 gives the ID 3 and "Tutorial_3".
void AnalyticsEvents::GA_tutorial(int index) {
    if (!analyticsInitialized) return;
    Sdk().LogEvent(_eventTutorial,
                   {P(_paramTutorialID, index), P(_paramTutorialName, "Tutorial_" + std::to_string(index))});
}
