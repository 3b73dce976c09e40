#pragma once
// AnalyticsEvents, the analytics facade's events that are not on the hub.
// Shell: the events go to the SDK's sender when one is installed.

#include <string>

class AnalyticsEvents {
public:
    static void GA_OpenAnimalStore(int level, int maxLevel);
    // The level start and end; the tutorial calls these directly.
    static void GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial);
    static void GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score, int secondsPlayed,
                               bool isTutorial, bool levelComplete, const std::string& lastCluster,
                               int maxSwarmAlive, int continues, int coinsWon);
};
