#pragma once
// AchievesManager, the achievement reports (on "SocialPrefab").
// Shell: the reports do nothing here; thresholds and the platform calls belong to the
// progression subsystem.

#include <string>

#include "engine/core/component.h"

class AchievesManager : public engine::Component {
public:
    virtual void runAchievementReport(int meters) {}
    virtual void freeAchievementReport(int animalsFreed) {}
    virtual void gemsCollectedReport(int gemsCollected) {}
    virtual void matchAchievementReport(int matches) {}
    // kind: "mines", "bombs", "TNT" or "saws".
    virtual void destroyObectReport(int total, const std::string& kind) {}
    virtual void haveThundroveAchievementReport(int herdSize) {}
    virtual void jumpsDoneAchievementReport(int jumps) {}
    virtual void unlockAnimalsReport(int ownedAnimals) {}
};
