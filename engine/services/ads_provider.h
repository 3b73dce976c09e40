#pragma once
// The rewarded-video and banner ads provider as the game sees it, and its local stand-in.
//
// The stand-in has a video available a short while (real time) after Init. A show puts a
// full-screen placeholder over everything that plays for a few seconds, with Watch (play to the
// end and reward), Close (leave early) and Fail (the show fails); a banner is a strip at the top
// or the bottom of the screen. Notifications reach the subscribers on the main thread, from the
// frame after the call that caused them, one per frame, in the provider's order.
//
// Tests script the next show's notifications (an empty script is a show that never answers) and
// read the journal of everything the game asked for.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;

enum class AdUnit { RewardedVideo, Interstitial, Banner };
const char* AdUnitName(AdUnit unit);

enum class AdNotice { Opened, Closed, AvailabilityChanged, Started, Ended, Rewarded, ShowFailed };
const char* AdNoticeName(AdNotice notice);

enum class BannerPosition { Top, Bottom };
enum class BannerState { Hidden, Top, Bottom };

struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

struct AdError {
    int code = 0;
    std::string description;
    // "code 509: No ads to show"
    std::string ToString() const;
};

struct AdEvent {
    AdNotice notice = AdNotice::Opened;
    bool available = false;  // AvailabilityChanged
    AdPlacement placement;   // Rewarded
    AdError error;           // ShowFailed

    static AdEvent Of(AdNotice notice) { return AdEvent{notice}; }
    static AdEvent Availability(bool available) { return AdEvent{AdNotice::AvailabilityChanged, available}; }
    static AdEvent Failed(int code, std::string description) {
        AdEvent e{AdNotice::ShowFailed};
        e.error = AdError{code, std::move(description)};
        return e;
    }
};

class AdsProvider {
public:
    // The process's ads provider.
    static AdsProvider& Instance();

    using Handler = std::function<void(const AdEvent&)>;
    using Subscription = uint64_t;

    // What the game asked for, in order.
    struct Journal {
        bool clientSideCallbacks = false;
        int advertiserIdRequests = 0;
        int integrationValidations = 0;
        std::vector<std::pair<std::string, std::vector<AdUnit>>> inits;  // app key, units
        int shows = 0;
        std::vector<std::string> bannerCalls;  // "load TOP", "load BOTTOM", "hide"
        std::map<AdNotice, int> subscribes;
        std::map<AdNotice, int> unsubscribes;
        std::vector<AdNotice> delivered;  // notices handed to the subscribers (or to none)
    };

    // The start, in the order the game calls it.
    void SetClientSideCallbacks(bool on);
    std::string AdvertiserId();
    void ValidateIntegration();
    void Init(const std::string& appKey, const std::vector<AdUnit>& units);
    bool initialized() const { return initialized_; }

    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();
    bool showing() const { return playing_; }

    void LoadBanner(BannerPosition position);
    void HideBanner();
    BannerState bannerState() const { return banner_; }

    // The handler stays until unsubscribed; one handler sees only its own notice. Unsubscribing
    // or subscribing from inside a handler is safe; a handler unsubscribed earlier in the same
    // delivery is not called.
    Subscription Subscribe(AdNotice notice, Handler handler);
    void Unsubscribe(Subscription subscription);
    int subscriberCount(AdNotice notice) const;

    // One frame of the provider, on the main thread: the queued notification of this frame, the
    // availability delay and the placeholder's playback. Run by the provider's own driver object.
    void Pump(double unscaledDeltaTime);

    // --- for tests and the playable build ---
    double availabilityDelay = 1.5;  // seconds from Init to the first video
    double playSeconds = 3.0;        // the placeholder's length
    // Availability now; a change is notified like the provider's own.
    void SetAvailable(bool available);
    // The next show sends exactly these notifications instead of playing the placeholder.
    void ScriptNextShow(std::vector<AdEvent> events);
    // The placeholder's buttons, as a click would press them.
    void Watch();
    void Close();
    void Fail();

    const Journal& journal() const { return journal_; }
    // Back to a provider that was never started (no subscribers, no banner, empty journal).
    void Reset();

private:
    void EnsureDriver();
    void Queue(AdEvent event);
    void Deliver(const AdEvent& event);
    void OpenPlaceholder();
    void ClosePlaceholder();
    void ShowBannerStrip();
    void FinishPlayback(bool rewarded);

    struct Entry {
        Subscription id;
        AdNotice notice;
        Handler handler;
    };

    bool initialized_ = false;
    bool bannerUnit_ = false;
    bool available_ = false;
    double sinceInit_ = 0;
    bool waitingForFirstVideo_ = false;
    bool playing_ = false;
    double played_ = 0;
    BannerState banner_ = BannerState::Hidden;
    std::deque<std::pair<AdEvent, uint64_t>> queue_;  // with the pump it was queued in
    uint64_t pumps_ = 0;
    std::deque<std::vector<AdEvent>> scripts_;
    std::vector<Entry> handlers_;
    Subscription nextId_ = 1;
    Journal journal_;
    Ref<GameObject> driver_;
    Ref<GameObject> placeholder_;
    Ref<GameObject> bannerStrip_;
};

}  // namespace engine
