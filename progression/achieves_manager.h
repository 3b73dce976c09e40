#pragma once
// AchievesManager, the achievement reports (on "SocialPrefab"). Each family operation picks the
// achievement that belongs to the caller's current total and reports it to the platform games
// service, only while the player is signed in and "InternetReachable" is 1. The callers check
// consent. Nothing is stored or queued here: a report whose gate is closed is dropped.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
struct AchievementProgress;
}

class AchievesManager : public engine::Component {
public:
    // Slot k is the family's k-th achievement, by rising target; "" means none (scene data).
    std::vector<std::string> runAchievementsList = std::vector<std::string>(7);
    std::vector<std::string> mathingAchievementsList = std::vector<std::string>(7);
    std::vector<std::string> destroyMinesAchievementsList = std::vector<std::string>(5);
    std::vector<std::string> destroyBombsAchievementsList = std::vector<std::string>(5);
    std::vector<std::string> destroyTNTAchievementsList = std::vector<std::string>(5);
    std::vector<std::string> destroySawsAchievementsList = std::vector<std::string>(5);
    std::vector<std::string> freeAnimalsAchievementsList = std::vector<std::string>(5);
    std::vector<std::string> haveThundroveAchievementsList = std::vector<std::string>(2);
    std::vector<std::string> jumpsDoneAchievementsList = std::vector<std::string>(4);
    std::vector<std::string> collectGemsAchievementsList = std::vector<std::string>(4);
    std::vector<std::string> thundroveVarietyAchievementsList = std::vector<std::string>(7);
    std::vector<std::string> unlockAnimalsAchievementsList = std::vector<std::string>(3);
    std::vector<std::string> unlockSpecialAnimalsAchievementsList = std::vector<std::string>(1);

    // Cumulative distance in metres: a one-shot and the progress of the two incremental slots.
    virtual void runAchievementReport(int meters);
    virtual void matchAchievementReport(int matches);
    // objectDestroyed: "mines", "bombs", "TNT" or "saws".
    virtual void destroyObectReport(int total, const std::string& objectDestroyed);
    virtual void freeAchievementReport(int animalsFreed);
    virtual void haveThundroveAchievementReport(int thundroveReach);
    virtual void jumpsDoneAchievementReport(int jumpsDone);
    virtual void gemsCollectedReport(int gemsCollected);
    virtual void thundroveVarietyReport(int varietyNumber);
    virtual void unlockAnimalsReport(int unlockedAnimals);
    virtual void unlockSpecialAnimalsReport(const std::string& specialAnimal);
    // Reports that achievement at 100 %.
    void ReportAchieve(const std::string& achieveSended);

protected:
    // One report to the platform games service (identifier, percent).
    virtual void SendReport(const std::string& id, double percent);
    // The player's achievements, loaded after a report the platform accepted; hands them to the
    // social manager.
    virtual void OnAchievementsLoaded(const std::vector<engine::AchievementProgress>& achievements);

private:
    // Signed in and "InternetReachable" 1.
    static bool GateOpen();
    // Slot `slot` of the list, or null when the slot is missing or empty.
    static const std::string* Pick(const std::vector<std::string>& list, int slot);
};
