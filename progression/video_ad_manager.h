#pragma once
// VideoAdManager, the game's front to the rewarded-video and banner ads provider, on the
// persistent object "AdsEvents" (the hub creates it from a template). From ShowVideoAd until the
// first of rewarded, closed or show failed it listens to the provider's seven video notifications,
// and that first one hands the outcome to the screen manager as one RewardType call.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/services/ads_provider.h"

class VideoAdManager : public engine::Component {
public:
    // Declared for the scene data; nothing in the game reads them.
    std::string currentPlacement;
    engine::Ref<engine::GameObject> currentSummoner;
    static engine::Ref<VideoAdManager>& AdManager();
    // Whether the provider has a rewarded video ready now.
    static bool IsRewardedVideoAvailable();

    void Awake() override;
    void OnDestroy() override;

    // Shows a video when one is available and the player gave consent. Returns whether it did:
    // when it did not, no notification will follow, and the caller must take the path without
    // the video itself (or the game would stay paused for good).
    virtual bool ShowVideoAd();
    virtual void ShowBanner(const std::string& position);
    virtual void HideBanner();

    // Whether the handlers are subscribed (a video was shown and has not ended yet).
    bool waiting() const { return !subscriptions_.empty(); }

private:
    void Subscribe();
    void UnsubscribeAll();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
    void Reward(bool completed);

    std::vector<engine::AdsProvider::Subscription> subscriptions_;
};
