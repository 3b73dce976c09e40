#pragma once
// AnalyticsEvents, the analytics facade's events that are not on the hub.
// Shell: the events go to the SDK's sender when one is installed.

class AnalyticsEvents {
public:
    static void GA_OpenAnimalStore(int level, int maxLevel);
};
