/*
 * Shows rewarded videos and banners through AdsProvider, subject to the consent held by the game
 * hub. ShowVideoAd subscribes a set of handlers and starts the video; the closing, rewarded or
 * failed handler then removes them all and passes the result through Reward to the screen manager.
 * The list subscriptions_ doubles as the state: while it is not empty, a video is pending.
 */
#include "progression/video_ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

GameControll* Hub() {
    return GameControll::instance ? GameControll::instance.get() : nullptr;
}

bool Consent() {
    GameControll* hub = Hub();
    return hub && hub->allowDataCollection();
}

// Banners are shown only past the first levels, and only with consent.
bool BannersAllowed() {
    // With a limit of 2, a player whose maxLevel is 2 sees no banner and one at 3 does. Without a
    // hub the answer is no.
    GameControll* hub = Hub();
    return hub && hub->maxLevel > 2 && hub->allowDataCollection();
}

}  // namespace

Ref<VideoAdManager>& VideoAdManager::AdManager() {
    // Created on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static Ref<VideoAdManager> manager;
    return manager;
}

bool VideoAdManager::IsRewardedVideoAvailable() {
    return AdsProvider::Instance().IsRewardedVideoAvailable();
}

void VideoAdManager::Awake() {
    // Keeps the object across scene changes, so a pending video still finds its handlers.
    DontDestroyOnLoad(gameObject());
    AdManager() = Ref<VideoAdManager>(this);
}

void VideoAdManager::OnDestroy() {
    UnsubscribeAll();
}

bool VideoAdManager::ShowVideoAd() {
    if (!AdsProvider::Instance().IsRewardedVideoAvailable() || !Consent()) return false;
    // A second request while one video is on screen would subscribe the handlers twice.
    if (!waiting()) Subscribe();
    // Comes after Subscribe, so that even a notification raised during this call reaches the
    // handlers.
    AdsProvider::Instance().ShowRewardedVideo();
    return true;
}

void VideoAdManager::ShowBanner(const std::string& position) {
    Log::Info("EN el ShowBanner banner del videoadmanager " + position);
    if (!BannersAllowed()) return;
    // Any text other than exactly "TOP" puts the banner at the bottom.
    AdsProvider::Instance().LoadBanner(position == "TOP" ? BannerPosition::Top : BannerPosition::Bottom);
}

void VideoAdManager::HideBanner() {
    if (!BannersAllowed()) return;
    AdsProvider::Instance().HideBanner();
}

void VideoAdManager::Subscribe() {
    Ref<VideoAdManager> self(this);
    // Each handler checks its component: the provider may outlive it.
    auto on = [&](AdNotice notice, auto body) {
        // Every handle is kept, because UnsubscribeAll can only remove what is listed here. The
        // handler holds copies of self and body, since both locals are gone by the time a
        // notification comes.
        subscriptions_.push_back(
            AdsProvider::Instance().Subscribe(notice, [self, body](const AdEvent& event) {
                if (self) body(*self.get(), event);
            }));
    };
    on(AdNotice::Opened, [](VideoAdManager& m, const AdEvent&) { m.RewardedVideoAdOpenedEvent(); });
    on(AdNotice::Closed, [](VideoAdManager& m, const AdEvent&) { m.RewardedVideoAdClosedEvent(); });
    on(AdNotice::AvailabilityChanged,
       [](VideoAdManager& m, const AdEvent& e) { m.RewardedVideoAvailabilityChangedEvent(e.available); });
    on(AdNotice::Started, [](VideoAdManager& m, const AdEvent&) { m.RewardedVideoAdStartedEvent(); });
    on(AdNotice::Ended, [](VideoAdManager& m, const AdEvent&) { m.RewardedVideoAdEndedEvent(); });
    on(AdNotice::Rewarded,
       [](VideoAdManager& m, const AdEvent& e) { m.RewardedVideoAdRewardedEvent(e.placement); });
    on(AdNotice::ShowFailed,
       [](VideoAdManager& m, const AdEvent& e) { m.RewardedVideoAdShowFailedEvent(e.error); });
}

void VideoAdManager::UnsubscribeAll() {
    for (AdsProvider::Subscription s : subscriptions_) AdsProvider::Instance().Unsubscribe(s);
    // Emptying the list makes waiting() false again, which lets the next ShowVideoAd subscribe
    // afresh.
    subscriptions_.clear();
}

void VideoAdManager::RewardedVideoAdOpenedEvent() {
    Log::Info("Si abrio el video");
}

void VideoAdManager::RewardedVideoAdClosedEvent() {
    Log::Info("Si Cerro el video");
    // Done before Reward, so that a ShowVideoAd made from within RewardType finds waiting() false
    // and keeps its new subscriptions.
    UnsubscribeAll();
    // A video closed before its reward arrived counts as watched.
    Reward(true);
}

// These three notifications do not decide the outcome, so nothing is done for them.
void VideoAdManager::RewardedVideoAvailabilityChangedEvent(bool) {}
void VideoAdManager::RewardedVideoAdStartedEvent() {}
void VideoAdManager::RewardedVideoAdEndedEvent() {}

void VideoAdManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    // Dropping the closed handler here keeps the closing that follows a reward from reporting a
    // second result.
    UnsubscribeAll();
    Log::Info("Si vio el video de manera satisfactoria");
    Reward(true);
}

void VideoAdManager::RewardedVideoAdShowFailedEvent(const AdError& error) {
    UnsubscribeAll();
    Log::Info("por alguna razon el video no se pudo ver");
    Log::Info("El error es: ");
    Log::Info(error.ToString());
    Log::Info("El error fue");
    Reward(false);
}

// Without a hub or screen manager the outcome is only logged and not kept for later.
void VideoAdManager::Reward(bool completed) {
    GameControll* hub = Hub();
    if (hub && hub->_guiManager)
        hub->_guiManager->RewardType(completed);
    else
        Log::Warning("VideoAdManager: no screen manager to hand the video's outcome to");
}
