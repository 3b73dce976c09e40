// The rewarded video and banners: the ads front against the local ads provider.
#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/services/ads_provider.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "progression/video_ad_manager.h"
#include "run/game_controll.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

// The hub, the screen manager and the ads front of a scene. The screen manager's reward kind 2
// (one extra life) shows the outcome: "VideoForLife" is set only by a watched video.
class VideoAds : public ::testing::Test {
protected:
    // The provider is one object shared by the whole test program. Resetting it before and after
    // each test keeps subscribers, scripts and journal entries of one test out of the next.
    void SetUp() override { AdsProvider::Instance().Reset(); }
    void TearDown() override { AdsProvider::Instance().Reset(); }

    // Consent is stored before the scene is made, because the hub acts on it when it starts. The
    // default maxLevel of 5 is past the limit of 2 for banners. The final Step gives the new
    // components their first frame, so callers find the provider already started if consent was
    // given.
    void Build(bool consent, int maxLevel = 5) {
        PlayerPrefs::SetInt("allowDataCollection", consent ? 1 : 0);
        tw.LoadCodeScene("TB_Gameplay", [&](World&, const std::string&) {
            gui = tw.Make("UICamera")->AddComponent<GUIManager>();
            tw.Make("GameControll")->AddComponent<GameControll>();
            ads = tw.Make("AdsEvents")->AddComponent<VideoAdManager>();
            return true;
        });
        // Bound by hand before the first frame, since a scene made in code has no saved reference
        // from the hub to the ads front.
        GameControll::instance->_AdManagerInstance = Ref<VideoAdManager>(ads);
        GameControll::instance->maxLevel = maxLevel;
        // RewardCalls() looks for the log line of exactly this kind. If the number changes here,
        // the text there has to change with it.
        gui->doubleRewardVideo = 2;
        tw.Step();
    }
    // Counts outcomes whether or not the video was watched. Read it together with Watched(), which
    // tells the two apart.
    int RewardCalls() {
        int n = 0;
        for (const LogEntry& e : tw.log().entries())
            if (e.message == "doubleRewardVideo: 2") ++n;
        return n;
    }
    bool Watched() const { return PlayerPrefs::GetInt("VideoForLife", 0) == 1; }
    // Compares the whole line and not a part of it, so a longer message that merely contains the
    // text does not count.
    bool Logged(const std::string& line) {
        for (const LogEntry& e : tw.log().entries())
            if (e.message == line) return true;
        return false;
    }
    // Adds up the subscribers of the seven notices. A waiting front gives 7, one for each, and a
    // finished front gives 0.
    int Subscribers() const {
        int n = 0;
        for (AdNotice notice : {AdNotice::Opened, AdNotice::Closed, AdNotice::AvailabilityChanged,
                                AdNotice::Started, AdNotice::Ended, AdNotice::Rewarded, AdNotice::ShowFailed})
            n += AdsProvider::Instance().subscriberCount(notice);
        return n;
    }

    engine::testing::TestWorld tw;
    GUIManager* gui = nullptr;
    VideoAdManager* ads = nullptr;
};

TEST_F(VideoAds, TheHubStartsTheProviderWithConsentInItsOrder) {
    Build(true);
    const AdsProvider::Journal& j = AdsProvider::Instance().journal();
    EXPECT_TRUE(j.clientSideCallbacks);
    EXPECT_EQ(j.advertiserIdRequests, 1);
    EXPECT_EQ(j.integrationValidations, 1);
    ASSERT_EQ(j.inits.size(), 1u);
    EXPECT_EQ(j.inits[0].first, Settings::Get().String("adsAppKey"));
    // The vectors are compared element by element, so the order of the ad units matters as well as
    // which ones are there.
    EXPECT_EQ(j.inits[0].second,
              (std::vector<AdUnit>{AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}));
    EXPECT_FALSE(AdsProvider::Instance().IsRewardedVideoAvailable()) << "the first video needs a moment";
    // The wait is taken from the provider's own delay plus a margin, so a changed delay does not
    // break the test.
    tw.RunFor(AdsProvider::Instance().availabilityDelay + 0.1);
    EXPECT_TRUE(AdsProvider::Instance().IsRewardedVideoAvailable());
}

TEST_F(VideoAds, WithoutConsentNothingStartsShowsOrSubscribes) {
    Build(false);
    EXPECT_TRUE(AdsProvider::Instance().journal().inits.empty());
    // A video is ready, so the refusal on the next line can only come from the missing consent.
    AdsProvider::Instance().SetAvailable(true);
    EXPECT_FALSE(ads->ShowVideoAd());
    ads->ShowBanner("TOP");
    ads->HideBanner();
    tw.StepFrames(3);
    EXPECT_EQ(Subscribers(), 0);
    EXPECT_EQ(AdsProvider::Instance().journal().shows, 0);
    EXPECT_TRUE(AdsProvider::Instance().journal().bannerCalls.empty());
    // The request is logged even though no banner is shown, so this line alone does not prove that
    // a banner came up.
    EXPECT_TRUE(Logged("EN el ShowBanner banner del videoadmanager TOP"));
}

// One row per way a show can go: the notices the provider sends, in order, then how many outcomes
// reach the screen manager, whether the extra life is given, and which log lines must and must not
// appear.
struct Sequence {
    const char* name;
    std::vector<AdEvent> events;
    int rewardCalls;
    bool watched;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

class VideoSequences : public VideoAds, public ::testing::WithParamInterface<Sequence> {};

// Rewarded, Closed and ShowFailed each end a show. The first to arrive decides the outcome and
// takes the front off all seven notices, so a later one finds no listener.
TEST_P(VideoSequences, OnlyTheFirstEndingReachesTheScreenManager) {
    const Sequence& s = GetParam();
    Build(true);
    AdsProvider::Instance().SetAvailable(true);
    // A script takes the place of the placeholder video for the next show, so the notices come in
    // a known order.
    AdsProvider::Instance().ScriptNextShow(s.events);
    ASSERT_TRUE(ads->ShowVideoAd());
    EXPECT_EQ(Subscribers(), 7);
    // One frame for each scripted notice and two to spare. The empty script still gets two frames
    // in which nothing may happen.
    tw.StepFrames(static_cast<int>(s.events.size()) + 2);
    EXPECT_EQ(RewardCalls(), s.rewardCalls) << tw.log().Dump();
    EXPECT_EQ(Watched(), s.watched);
    for (const std::string& line : s.logged) EXPECT_TRUE(Logged(line)) << line;
    for (const std::string& line : s.notLogged) EXPECT_FALSE(Logged(line)) << line;
    // The provider delivers the whole script even after the front has stopped listening. The extra
    // entry comes from SetAvailable above.
    EXPECT_EQ(AdsProvider::Instance().journal().delivered.size(), s.events.size() + 1)
        << "with the availability change";
    if (s.rewardCalls == 1) {
        EXPECT_EQ(Subscribers(), 0);
        EXPECT_FALSE(ads->waiting());
        // Each notice is dropped exactly once. A second ending that cleaned up again would show
        // here as a count of 2.
        for (auto [notice, count] : AdsProvider::Instance().journal().unsubscribes)
            EXPECT_EQ(count, 1) << AdNoticeName(notice);
        EXPECT_EQ(AdsProvider::Instance().journal().unsubscribes.size(), 7u);
    } else {
        EXPECT_TRUE(ads->waiting()) << "a provider that never answers leaves the front waiting";
    }
}

// These lines show which ending won. When Rewarded comes before Closed, this one is logged and
// kClosed is not, since the front has already stopped listening.
const std::string kRewarded = "Si vio el video de manera satisfactoria";
// A video that is closed with no reward notice before it still counts as watched: the ClosedAlone
// row expects one outcome and the extra life.
const std::string kClosed = "Si Cerro el video";
const std::string kOpened = "Si abrio el video";

INSTANTIATE_TEST_SUITE_P(
    Notifications, VideoSequences,
    ::testing::Values(
        Sequence{"RewardedThenClosed",
                 {AdEvent::Of(AdNotice::Opened), AdEvent::Of(AdNotice::Started), AdEvent::Of(AdNotice::Ended),
                  AdEvent::Of(AdNotice::Rewarded), AdEvent::Of(AdNotice::Closed)},
                 1,
                 true,
                 {kOpened, kRewarded},
                 {kClosed}},
        Sequence{"ClosedAlone", {AdEvent::Of(AdNotice::Closed)}, 1, true, {kClosed}, {kRewarded}},
        Sequence{"ClosedThenRewarded",
                 {AdEvent::Of(AdNotice::Closed), AdEvent::Of(AdNotice::Rewarded)},
                 1,
                 true,
                 {kClosed},
                 {kRewarded}},
        Sequence{"OpenedThenFailed",
                 {AdEvent::Of(AdNotice::Opened), AdEvent::Failed(7, "no fill")},
                 1,
                 false,
                 {kOpened, "por alguna razon el video no se pudo ver", "El error es: ", "code 7: no fill",
                  "El error fue"},
                 {kRewarded, kClosed}},
        Sequence{"Silent", {}, 0, false, {}, {kRewarded, kClosed}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(VideoAds, TheFailureLinesComeInOrderBeforeTheOutcome) {
    Build(true);
    AdsProvider::Instance().SetAvailable(true);
    AdsProvider::Instance().ScriptNextShow({AdEvent::Failed(3, "timeout")});
    ASSERT_TRUE(ads->ShowVideoAd());
    tw.StepFrames(4);
    std::vector<std::string> lines;
    // Keeps just the failure lines and the outcome, in log order; rfind with position 0 tests for
    // a prefix. Other messages may come in between without breaking the comparison.
    for (const LogEntry& e : tw.log().entries())
        if (e.message.rfind("por alguna", 0) == 0 || e.message.rfind("El error", 0) == 0 ||
            e.message == "code 3: timeout" || e.message == "doubleRewardVideo: 2")
            lines.push_back(e.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"por alguna razon el video no se pudo ver", "El error es: ",
                                               "code 3: timeout", "El error fue", "doubleRewardVideo: 2"}));
}

TEST_F(VideoAds, TheScreenManagerPausesForTheVideoAndResumesAfterIt) {
    Build(true);
    // The screen manager looks at this stored flag before it offers a video, so the test does not
    // depend on a real connection.
    PlayerPrefs::SetInt("InternetReachable", 1);
    AdsProvider::Instance().SetAvailable(true);
    AdsProvider::Instance().ScriptNextShow({AdEvent::Of(AdNotice::Rewarded)});
    gui->ShowAd("life");
    // The pause is set within ShowAd itself, before the provider has sent a notice. The ending of
    // the show has to bring the time scale back to 1.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    tw.StepFrames(3);
    EXPECT_EQ(RewardCalls(), 1);
    EXPECT_TRUE(Watched());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(VideoAds, WithoutAVideoTheScreenManagerTakesTheOfferWithoutIt) {
    Build(true);
    PlayerPrefs::SetInt("InternetReachable", 1);
    // The provider was not made available, and Build ran just one frame, less than its start-up
    // delay. The screen manager logs that there is no video, does not ask for a show and leaves
    // time running.
    gui->ShowAd("life");
    EXPECT_TRUE(Logged("No hay video, aunque si hay internet"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AdsProvider::Instance().journal().shows, 0);
}

// A front whose provider lost its video between the screen manager's check and the show.
class DecliningFront : public VideoAdManager {
public:
    // Refuses the show although the provider still says a video is available, which gives the
    // screen manager an answer that contradicts its own check.
    bool ShowVideoAd() override { return false; }
};

TEST_F(VideoAds, AShowThatDidNotHappenNeverLeavesTheGameFrozen) {
    Build(true);
    PlayerPrefs::SetInt("InternetReachable", 1);
    AdsProvider::Instance().SetAvailable(true);
    auto* declining = tw.Make("Declining")->AddComponent<DecliningFront>();
    // Replaces the front that Build made; the hub's reference is the one the screen manager goes
    // through.
    GameControll::instance->_AdManagerInstance = Ref<VideoAdManager>(declining);
    gui->ShowAd("life");
    // No notice will come from a show that never started, so the screen manager has to finish the
    // offer itself: one outcome, no extra life, and time running again.
    EXPECT_EQ(RewardCalls(), 1);
    EXPECT_FALSE(Watched());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(VideoAds, ThePlaceholderPlaysToTheEndOrFailsFromItsButton) {
    Build(true);
    AdsProvider::Instance().SetAvailable(true);
    // There is no script this time, so the provider puts up its placeholder and sends the notices
    // from that.
    ASSERT_TRUE(ads->ShowVideoAd());
    tw.Step();
    ASSERT_NE(GameObject::Find("AdsVideoPlaceholder"), nullptr);
    Time::SetTimeScale(0);  // as the screen manager leaves it; the video plays in real time
    tw.RunFor(AdsProvider::Instance().playSeconds + 0.5);
    EXPECT_EQ(GameObject::Find("AdsVideoPlaceholder"), nullptr);
    EXPECT_EQ(RewardCalls(), 1);
    EXPECT_TRUE(Watched());
    // The first entry comes from SetAvailable, before the show. Closed comes last, after the
    // reward has already settled the outcome.
    EXPECT_EQ(AdsProvider::Instance().journal().delivered,
              (std::vector<AdNotice>{AdNotice::AvailabilityChanged, AdNotice::Opened, AdNotice::Started,
                                     AdNotice::Ended, AdNotice::Rewarded, AdNotice::Closed}));

    // The first half has set this flag. Without clearing it, Watched() would still be true after
    // the failed show.
    PlayerPrefs::SetInt("VideoForLife", 0);
    ASSERT_TRUE(ads->ShowVideoAd());
    tw.Step();
    ASSERT_TRUE(engine::testing::ClickPath(tw, "AdsVideoPlaceholder/Panel/Fail"));
    tw.StepFrames(3);
    // The log is not cleared between the two shows, so this is the first outcome plus the second.
    EXPECT_EQ(RewardCalls(), 2);
    EXPECT_FALSE(Watched());
    EXPECT_TRUE(Logged("por alguna razon el video no se pudo ver"));
}

TEST_F(VideoAds, AFrontDestroyedOrReplacedInsideANotificationIsSafe) {
    Build(true);
    AdsProvider::Instance().SetAvailable(true);
    // The Rewarded in this script belongs to the first front. That front is gone by then, so this
    // notice must not produce an outcome.
    AdsProvider::Instance().ScriptNextShow({AdEvent::Of(AdNotice::Opened), AdEvent::Of(AdNotice::Rewarded)});
    VideoAdManager* replacement = nullptr;
    // Subscribed before the front: it runs first, takes the front away and puts a new one in.
    AdsProvider::Instance().Subscribe(AdNotice::Opened, [&](const AdEvent&) {
        // DestroyImmediate removes the front while the provider is still handing out Opened. A
        // deferred Destroy would leave the front's handler in place for this notice.
        DestroyImmediate(ads->gameObject());
        replacement = tw.Make("AdsEvents")->AddComponent<VideoAdManager>();
        // The second script has no Opened, so this handler does not run again and make yet another
        // front. Its Closed gives the one outcome counted below.
        AdsProvider::Instance().ScriptNextShow({AdEvent::Of(AdNotice::Closed)});
        EXPECT_TRUE(replacement->ShowVideoAd());
    });
    ASSERT_TRUE(ads->ShowVideoAd());
    tw.StepFrames(6);
    ASSERT_NE(replacement, nullptr);
    EXPECT_FALSE(Logged(kOpened)) << "the destroyed front's handlers went with it";
    EXPECT_EQ(RewardCalls(), 1) << "only the replacement's show ends in a reward";
    EXPECT_FALSE(replacement->waiting());
}

// The requested position, the highest level reached, and the state the provider has to end up in.
struct BannerCase {
    std::string position;
    int maxLevel;
    BannerState state;
};

class Banners : public VideoAds, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banners, GoToTheTopOnlyForTopAndOnlyPastLevelTwo) {
    const BannerCase c = GetParam();
    Build(true, c.maxLevel);
    ads->ShowBanner(c.position);
    EXPECT_TRUE(Logged("EN el ShowBanner banner del videoadmanager " + c.position));
    EXPECT_EQ(AdsProvider::Instance().bannerState(), c.state);
    // The banner object has to exist exactly when the state is not Hidden, so the state and what
    // is on screen cannot drift apart.
    EXPECT_EQ(GameObject::Find("AdsBanner") != nullptr, c.state != BannerState::Hidden);
    ads->HideBanner();
    EXPECT_EQ(AdsProvider::Instance().bannerState(), BannerState::Hidden);
    // A shown banner gives two provider calls, one to show and one to hide. When the level is too
    // low neither is passed on, so HideBanner without a banner reaches the provider with nothing.
    EXPECT_EQ(AdsProvider::Instance().journal().bannerCalls.size(), c.state == BannerState::Hidden ? 0u : 2u);
}

// The word is matched exactly: "top" in small letters goes to the bottom like other text. The
// levels 2 and 3 are the two sides of the limit, hidden at 2 and shown at 3.
INSTANTIATE_TEST_SUITE_P(Positions, Banners,
                         ::testing::Values(BannerCase{"TOP", 3, BannerState::Top},
                                           BannerCase{"top", 3, BannerState::Bottom},
                                           BannerCase{"BOTTOM", 9, BannerState::Bottom},
                                           BannerCase{"TOP", 2, BannerState::Hidden}));

}  // namespace
