// The progression classes the run code calls: registration and their small shell behaviour.

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "progression/achieves_manager.h"
#include "progression/analytics_events.h"
#include "progression/internet_class.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/service_tools.h"
#include "progression/social_manager.h"
#include "progression/tutorial_manager.h"
#include "progression/update_items_manager.h"
#include "progression/video_ad_manager.h"

using namespace engine;

TutorialManager* TutorialManager::Instance() {
    return FindObjectOfType<TutorialManager>();
}

namespace {
struct LocalUser {
    bool authenticated = false;
    std::string name;
};
LocalUser& User() {
    static LocalUser user;
    return user;
}
std::shared_ptr<AnalyticsSender>& Sender() {
    static std::shared_ptr<AnalyticsSender> sender;
    return sender;
}
}  // namespace

bool PlatformGamesService::LocalUserAuthenticated() {
    return User().authenticated;
}
std::string PlatformGamesService::LocalUserName() {
    return User().name;
}
void PlatformGamesService::SetLocalUser(bool authenticated, const std::string& displayName) {
    User() = LocalUser{authenticated, displayName};
}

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

namespace {
const auto regAchieves = ComponentType<AchievesManager>("AchievesManager");
const auto regSocial = ComponentType<SocialManager>("SocialManager")
                           .Method("LogIn", &SocialManager::LogIn)
                           .Method("LogToggle", &SocialManager::LogToggle)
                           .Method("Showleaderboard", &SocialManager::Showleaderboard)
                           .Method("ShowleaderboardsAll", &SocialManager::ShowleaderboardsAll)
                           .Method("ShowAchieves", &SocialManager::ShowAchieves);
const auto regAds = ComponentType<VideoAdManager>("VideoAdManager")
                        .Method("ShowVideoAd", &VideoAdManager::ShowVideoAd)
                        .Method("ShowBanner", &VideoAdManager::ShowBanner)
                        .Method("HideBanner", &VideoAdManager::HideBanner);
const auto regTutorial = ComponentType<TutorialManager>("TutorialManager")
                             .Field("inStep", &TutorialManager::inStep)
                             .Method("InitTutorial", &TutorialManager::InitTutorial);
const auto regTools = ComponentType<ServiceTools>("ServiceTools");
}  // namespace
