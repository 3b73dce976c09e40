// The progression classes the run code calls: registration and their small shell behaviour.

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "progression/achieves_manager.h"
#include "progression/analytics_events.h"
#include "progression/internet_class.h"
#include "progression/score_report_manager.h"
#include "progression/service_tools.h"
#include "progression/social_manager.h"
#include "progression/update_items_manager.h"
#include "progression/video_ad_manager.h"

using namespace engine;

namespace {
std::shared_ptr<AnalyticsSender>& Sender() {
    static std::shared_ptr<AnalyticsSender> sender;
    return sender;
}
}  // namespace

AnalyticsSender* ServiceTools::Analytics() {
    return Sender().get();
}
void ServiceTools::SetAnalytics(std::shared_ptr<AnalyticsSender> sender) {
    Sender() = std::move(sender);
}

void AnalyticsEvents::GA_OpenAnimalStore(int level, int maxLevel) {
    if (AnalyticsSender* sender = ServiceTools::Analytics())
        sender->SendEvent("OpenAnimalStore", Json{{"Level", level}, {"MaxLevel", maxLevel}});
}

void AnalyticsEvents::GA_startLevel(int levelToPlay, int maxLevelOpen, bool isTutorial) {
    if (AnalyticsSender* sender = ServiceTools::Analytics())
        sender->SendEvent(
            "LevelStart",
            Json{{"Level", levelToPlay}, {"MaxLevel", maxLevelOpen}, {"IsTutorial", isTutorial ? 1 : 0}});
}

void AnalyticsEvents::GA_finishLevel(int levelToPlay, int maxLevelOpen, int matches, int score,
                                     int secondsPlayed, bool isTutorial, bool levelComplete,
                                     const std::string& lastCluster, int maxSwarmAlive, int continues,
                                     int coinsWon) {
    AnalyticsSender* sender = ServiceTools::Analytics();
    if (!sender) return;
    sender->SendEvent(levelComplete ? "LevelComplete" : "MissionFailed",
                      Json{{"Level", levelToPlay},
                           {"MaxLevel", maxLevelOpen},
                           {"Matches", matches},
                           {"Score", score},
                           {"SecondsPlayed", secondsPlayed},
                           {"IsTutorial", isTutorial ? 1 : 0},
                           {"LastCluster", lastCluster},
                           {"MaxSwarm", maxSwarmAlive},
                           {"Continues", continues},
                           {"CoinsWon", coinsWon}});
}

namespace {
const auto regAchieves = ComponentType<AchievesManager>("AchievesManager");
const auto regAds = ComponentType<VideoAdManager>("VideoAdManager")
                        .MethodFn("ShowVideoAd", [](VideoAdManager& m, const MethodArg&) { m.ShowVideoAd(); })
                        .Method("ShowBanner", &VideoAdManager::ShowBanner)
                        .Method("HideBanner", &VideoAdManager::HideBanner);
const auto regTools = ComponentType<ServiceTools>("ServiceTools");
}  // namespace
