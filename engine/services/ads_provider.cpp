/*
 * Simulates an ads service with state that advances once a frame. Calls from the game are noted in
 * the journal and put their answers in a queue; nothing is sent to handlers during the call
 * itself. A driver object calls Pump each frame, which advances the availability delay and the
 * playback and then delivers at most one queued event. Watch, Close and Fail end a running show,
 * each with its own sequence of events. The driver needs a current World, so EnsureDriver is tried
 * again from several calls until one exists.
 */
#include "engine/services/ads_provider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/overlay_ui.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

using namespace overlay_ui;

// Runs the provider once a frame; it lives on the provider's own persistent object.
class AdsDriver : public Component {
public:
    // Uses unscaled time, so pausing or slowing the game does not hold up the video or the
    // availability delay.
    void Update() override { AdsProvider::Instance().Pump(Time::unscaledDeltaTime()); }
};

constexpr int kNoAds = 509;
constexpr int kAlreadyShowing = 510;

// The name serves as both object name and label, and x shifts the button sideways from the panel's
// centre. The listener holds only a member pointer and looks up the provider at each click.
void AddButton(GameObject* panel, const std::string& name, float x, void (AdsProvider::*press)()) {
    GameObject* go = Child(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -120}, {180, 64});
    go->AddComponent<Image>()->color = Color(0.25f, 0.25f, 0.3f, 1);
    go->AddComponent<Button>()->onClick.AddListener([press] { (AdsProvider::Instance().*press)(); });
    AddFillLabel(go, name, 28);
}

}  // namespace

// A value outside the enum falls through the switch and gives "?".
const char* AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo:
            return "REWARDED_VIDEO";
        case AdUnit::Interstitial:
            return "INTERSTITIAL";
        case AdUnit::Banner:
            return "BANNER";
    }
    return "?";
}

const char* AdNoticeName(AdNotice notice) {
    switch (notice) {
        case AdNotice::Opened:
            return "opened";
        case AdNotice::Closed:
            return "closed";
        case AdNotice::AvailabilityChanged:
            return "availability changed";
        case AdNotice::Started:
            return "started";
        case AdNotice::Ended:
            return "ended";
        case AdNotice::Rewarded:
            return "rewarded";
        case AdNotice::ShowFailed:
            return "show failed";
    }
    return "?";
}

std::string AdError::ToString() const {
    return "code " + std::to_string(code) + ": " + description;
}

AdsProvider& AdsProvider::Instance() {
    static AdsProvider provider;
    return provider;
}

void AdsProvider::SetClientSideCallbacks(bool on) {
    journal_.clientSideCallbacks = on;
}

std::string AdsProvider::AdvertiserId() {
    ++journal_.advertiserIdRequests;
    return "00000000-0000-0000-0000-000000000000";
}

void AdsProvider::ValidateIntegration() {
    ++journal_.integrationValidations;
    Log::Info("Ads: integration of the local ads provider is valid");
}

// Each call is journalled, but only the first one takes effect: units passed later do not add
// banners or videos. The first video becomes available only if RewardedVideo is among the units,
// once Pump has counted availabilityDelay seconds.
void AdsProvider::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    journal_.inits.emplace_back(appKey, units);
    if (initialized_) return;
    initialized_ = true;
    bannerUnit_ = std::find(units.begin(), units.end(), AdUnit::Banner) != units.end();
    waitingForFirstVideo_ = std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end();
    sinceInit_ = 0;
    EnsureDriver();
}

bool AdsProvider::IsRewardedVideoAvailable() {
    EnsureDriver();
    return available_;
}

// Counts each request, including those refused. The checks run in order: a script first, then a
// show already running, then availability. Starting a show does not use up availability, so
// another can follow once this one ends.
void AdsProvider::ShowRewardedVideo() {
    EnsureDriver();
    ++journal_.shows;
    // A script replaces the whole show and works even before Init. One script is used per call; an
    // empty one queues nothing but is still removed, so the call after it behaves normally.
    if (!scripts_.empty()) {
        for (AdEvent& e : scripts_.front()) Queue(std::move(e));
        scripts_.pop_front();
        return;
    }
    if (playing_) {
        Queue(AdEvent::Failed(kAlreadyShowing, "A video is already showing"));
        return;
    }
    if (!initialized_ || !available_) {
        Queue(AdEvent::Failed(kNoAds, "No ads to show"));
        return;
    }
    playing_ = true;
    played_ = 0;
    // Without a world no placeholder opens, yet the show still counts as started; the next Pump
    // finds it gone and queues Closed after Opened and Started.
    OpenPlaceholder();
    Queue(AdEvent::Of(AdNotice::Opened));
    Queue(AdEvent::Of(AdNotice::Started));
}

// The call is journalled before the check, so refused requests show up there too. An accepted one
// sets the banner state even when there is no world to draw the strip in.
void AdsProvider::LoadBanner(BannerPosition position) {
    journal_.bannerCalls.push_back(position == BannerPosition::Top ? "load TOP" : "load BOTTOM");
    if (!initialized_ || !bannerUnit_) {
        Log::Warning("Ads: a banner was asked for before the provider started with banners");
        return;
    }
    banner_ = position == BannerPosition::Top ? BannerState::Top : BannerState::Bottom;
    ShowBannerStrip();
}

void AdsProvider::HideBanner() {
    journal_.bannerCalls.push_back("hide");
    banner_ = BannerState::Hidden;
    if (bannerStrip_) Destroy(bannerStrip_.get());
    bannerStrip_ = {};
}

// Ids start at 1 and rise, and entries stay in subscription order, which is also the order of
// delivery.
AdsProvider::Subscription AdsProvider::Subscribe(AdNotice notice, Handler handler) {
    ++journal_.subscribes[notice];
    handlers_.push_back(Entry{nextId_, notice, std::move(handler)});
    return nextId_++;
}

// An unknown or already removed id is ignored and not counted, so unsubscribing twice is
// journalled once.
void AdsProvider::Unsubscribe(Subscription subscription) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [subscription](const Entry& e) { return e.id == subscription; });
    if (it == handlers_.end()) return;
    ++journal_.unsubscribes[it->notice];
    handlers_.erase(it);
}

int AdsProvider::subscriberCount(AdNotice notice) const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [notice](const Entry& e) { return e.notice == notice; }));
}

// The order within a frame is delay, playback, then delivery. An event queued by the first two
// steps carries the current pump number and so waits for the next frame.
void AdsProvider::Pump(double unscaledDeltaTime) {
    ++pumps_;
    if (waitingForFirstVideo_) {
        sinceInit_ += unscaledDeltaTime;
        if (sinceInit_ >= availabilityDelay) {
            waitingForFirstVideo_ = false;
            // SetAvailable may have been called during the wait; if a video is already available,
            // no second notice goes out.
            if (!available_) SetAvailable(true);
        }
    }
    if (playing_ && placeholder_) {
        played_ += unscaledDeltaTime;
        // The path must match the names given in OpenPlaceholder. The bar shows the share played,
        // 1.5 of 3 seconds being 0.5; the floor of 0.01 prevents a division by zero when
        // playSeconds is 0.
        if (GameObject* bar = GameObject::Find("AdsVideoPlaceholder/Panel/Progress/Fill"))
            if (auto* fill = bar->GetComponent<Image>())
                fill->fillAmount = static_cast<float>(std::min(1.0, played_ / std::max(0.01, playSeconds)));
        if (played_ >= playSeconds) FinishPlayback(true);
    } else if (playing_) {
        // The placeholder went with its world: the show ends as a closed one.
        playing_ = false;
        Queue(AdEvent::Of(AdNotice::Closed));
    }
    // Each event remembers the pump count when it was queued. Three events queued at count 7 go
    // out at 8, 9 and 10, one per call.
    if (!queue_.empty() && queue_.front().second < pumps_) {
        // The event is moved out and removed before delivery, because a handler may queue further
        // events or start another show.
        AdEvent event = std::move(queue_.front().first);
        queue_.pop_front();
        Deliver(event);
    }
}

// Setting the value it already has sends nothing. The wait begun by Init goes on regardless, so a
// video can still become available when the delay runs out.
void AdsProvider::SetAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    Queue(AdEvent::Availability(available));
}

// Scripts line up, and each show takes the oldest.
void AdsProvider::ScriptNextShow(std::vector<AdEvent> events) {
    scripts_.push_back(std::move(events));
}

void AdsProvider::Watch() {
    if (playing_) FinishPlayback(true);
}

// Leaving early queues Closed alone, without Ended or Rewarded.
void AdsProvider::Close() {
    if (!playing_) return;
    FinishPlayback(false);
}

// A failed show answers with ShowFailed only; no Closed follows, so a game that waits for the end
// must listen for both.
void AdsProvider::Fail() {
    if (!playing_) return;
    playing_ = false;
    ClosePlaceholder();
    Queue(AdEvent::Failed(520, "The video stopped playing"));
}

// The scene objects are destroyed first, because the assignment drops the references to them. It
// also restores availabilityDelay and playSeconds and starts ids at 1 again, so ids from before
// must not be used any more.
void AdsProvider::Reset() {
    ClosePlaceholder();
    if (bannerStrip_) Destroy(bannerStrip_.get());
    if (driver_) Destroy(driver_.get());
    *this = AdsProvider{};
}

// Does nothing if the driver exists or there is no world yet. The driver is kept across scene
// loads so that queued events go on being delivered.
void AdsProvider::EnsureDriver() {
    if (driver_ || !World::Current()) return;
    GameObject* go = GameObject::Create("AdsProvider");
    go->AddComponent<AdsDriver>();
    DontDestroyOnLoad(go);
    driver_ = Ref<GameObject>(go);
}

// Events queued while there is no world are kept until a driver, or a direct call, runs Pump.
void AdsProvider::Queue(AdEvent event) {
    EnsureDriver();
    queue_.emplace_back(std::move(event), pumps_);
}

void AdsProvider::Deliver(const AdEvent& event) {
    journal_.delivered.push_back(event.notice);
    // Takes the ids first and looks each one up again before calling it, because handlers may
    // change the list. One subscribed during this delivery is not in ids and first hears the next
    // event.
    std::vector<Subscription> ids;
    for (const Entry& e : handlers_)
        if (e.notice == event.notice) ids.push_back(e.id);
    for (Subscription id : ids) {
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end()) continue;  // unsubscribed by an earlier handler
        // Running a copy keeps the function alive if its entry is erased or the vector moves its
        // entries during the call.
        Handler handler = it->handler;        // the handler may unsubscribe itself
        World::SafeCall(nullptr, AdNoticeName(event.notice), [&] { handler(event); });
    }
}

// Ended, Rewarded and Closed are queued in that order and arrive in separate frames, so the reward
// reaches the game before the close. The reward carries AdPlacement's default values.
void AdsProvider::FinishPlayback(bool rewarded) {
    playing_ = false;
    ClosePlaceholder();
    if (rewarded) {
        Queue(AdEvent::Of(AdNotice::Ended));
        Queue(AdEvent::Of(AdNotice::Rewarded));
    }
    Queue(AdEvent::Of(AdNotice::Closed));
}

void AdsProvider::OpenPlaceholder() {
    if (!World::Current()) return;
    GameObject* root = OverlayCanvas("AdsVideoPlaceholder", 1000);
    GameObject* panel = Child(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 1);
    GameObject* title = Child(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {600, 80});
    AddFillLabel(title, "Rewarded video", 44);
    GameObject* progress = Child(panel, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {500, 24});
    progress->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.3f, 1);
    GameObject* fill = Child(progress, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* bar = fill->AddComponent<Image>();
    bar->color = Color(0.95f, 0.75f, 0.2f, 1);
    // Only a filled image responds to fillAmount, which Pump raises from 0 to 1 as the video
    // plays.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    AddButton(panel, "Watch", -200, &AdsProvider::Watch);
    AddButton(panel, "Close", 0, &AdsProvider::Close);
    AddButton(panel, "Fail", 200, &AdsProvider::Fail);
    placeholder_ = Ref<GameObject>(root);
}

// Clearing the reference at once makes a second call harmless.
void AdsProvider::ClosePlaceholder() {
    if (placeholder_) Destroy(placeholder_.get());
    placeholder_ = {};
}

// Replaces any strip already shown, so moving from top to bottom does not leave two. The offset of
// 30 is half the strip's height of 60, directed inwards: down from the top edge, up from the
// bottom one.
void AdsProvider::ShowBannerStrip() {
    if (!World::Current()) return;
    if (bannerStrip_) Destroy(bannerStrip_.get());
    GameObject* root = OverlayCanvas("AdsBanner", 999);
    const bool top = banner_ == BannerState::Top;
    GameObject* strip = Child(root, "Strip", {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                              {0, top ? -30.0f : 30.0f}, {0, 60});
    strip->AddComponent<Image>()->color = Color(0.9f, 0.9f, 0.95f, 1);
    AddFillLabel(strip, "Banner", 24)->color = Color(0.1f, 0.1f, 0.1f, 1);
    bannerStrip_ = Ref<GameObject>(root);
}

}  // namespace engine
