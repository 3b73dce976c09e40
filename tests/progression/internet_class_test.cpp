// The connectivity probe against a scripted page on loopback.

#include "progression/internet_class.h"

#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "tests/progression/cloud_wait.h"
#include "tests/support/http_fixture.h"
#include "tests/support/test_world.h"

#ifdef TB_HAVE_HTTP_FIXTURE

using namespace engine;
using engine::testing::FixtureReply;
using engine::testing::HttpFixture;

namespace {

// Sends the connectivity probe to a page on loopback and checks what counts as online, both for
// the calls that wait for the reply and for StartProbe, which answers through a callback on a
// later frame. Settings and the device's reachability are shared by the whole process, so SetUp
// redirects them and TearDown puts them back for the tests that follow. A typical test scripts the
// reply first, then probes, then compares the number of requests that reached the page.
class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedUrl = Settings::Get().String("connectivityProbeUrl");
        Settings::Get().Set("connectivityProbeUrl", page.Url("/probe"));
        // Short, so that a missing reply costs little time, and far below the 1500 ms by which the
        // late replies are delayed.
        Settings::Get().Set("connectivityProbeTimeoutMs", 300);
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        // With no replacement probe set the calls send real requests, which the request counts
        // below rely on.
        InternetClass::SetProbe(nullptr);
    }
    void TearDown() override {
        Settings::Get().Set("connectivityProbeUrl", savedUrl);
        Settings::Get().Set("connectivityProbeTimeoutMs", InternetClass::kDefaultTimeoutMs);
        Device::SetReachabilityOverride(std::nullopt);
    }
    HttpFixture page;
    std::string savedUrl;
};

}  // namespace

TEST_F(ProbeTest, AnySuccessStatusUpTo298IsOnlineAndTheTextIs80Characters) {
    struct Case {
        FixtureReply reply;
        bool online;
        std::string start;  // the body's part of the text
    };
    const std::string hundred(100, 'x');
    // The rows at 298 and 299 mark the upper limit, with 299 already offline. A redirect, a closed
    // connection and a reply slower than the time-out count as offline too.
    const Case cases[] = {
        {FixtureReply::Answer(200, "", "text/plain"), true, ""},
        {FixtureReply::Answer(200, "0123456789", "text/html"), true, "0123456789"},
        {FixtureReply::Answer(200, hundred, "text/html"), true, std::string(80, 'x')},
        {FixtureReply::Answer(204, ""), true, ""},
        {FixtureReply::Answer(298, "ok"), true, "ok"},
        {FixtureReply::Answer(299, "ok"), false, ""},
        {FixtureReply::Answer(404, "missing"), false, ""},
        {FixtureReply::Answer(500, "down"), false, ""},
        {FixtureReply::Redirect("http://127.0.0.1:1/"), false, ""},
        {FixtureReply::Close(), false, ""},
        {FixtureReply::Answer(200, "late").Delay(1500), false, ""},
    };
    for (const auto& c : cases) {
        // The script stays in force for more than one request: both the text call and
        // hasConnection below get this reply.
        page.Script("/probe", c.reply);
        const std::string text = InternetClass::GetHtmlFromUri(page.Url("/probe"));
        EXPECT_EQ(InternetClass::hasConnection(), c.online) << c.reply.status << " " << c.reply.body;
        if (c.online) {
            std::string expected = c.start;
            // The text is filled up with NUL characters to the fixed length, so a body of 10
            // characters is followed by 70 of them and a body of 100 is cut to 80. An online page
            // with an empty body thus gives 80 NULs, whereas offline gives an empty string.
            expected.resize(InternetClass::kProbeLength, '\0');
            EXPECT_EQ(text, expected) << c.reply.status;
        } else {
            EXPECT_EQ(text, "") << c.reply.status;
        }
    }
}

TEST_F(ProbeTest, ARefusedConnectionIsOffline) {
    Settings::Get().Set("connectivityProbeUrl",
                        "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/probe");
    EXPECT_FALSE(InternetClass::hasConnection());
}

TEST_F(ProbeTest, WithoutANetworkNothingIsSent) {
    page.Script("/probe", FixtureReply::Answer(200, "ok", "text/plain"));
    // Shows first that a request does reach the page, so that the unchanged count after the
    // network is gone means that nothing was sent.
    EXPECT_TRUE(InternetClass::Online());
    EXPECT_EQ(page.RequestCount(), 1u);
    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(InternetClass::Online());
    EXPECT_EQ(page.RequestCount(), 1u);
}

TEST_F(ProbeTest, TheProbesOfOneFrameShareOneTimeOut) {
    engine::testing::TestWorld tw;
    tw.Step();
    page.Script("/probe", FixtureReply::Answer(200, "late").Delay(1500));
    EXPECT_FALSE(InternetClass::hasConnection());
    EXPECT_EQ(page.RequestCount(), 1u);
    EXPECT_FALSE(InternetClass::hasConnection()) << "the frame has waited its time-out already";
    EXPECT_EQ(page.RequestCount(), 1u) << "so no second request goes out in it";

    // A new frame brings a new allowance of waiting time. The count at the end includes the
    // request of the frame before: 1 + 2 = 3.
    tw.Step();
    page.Script("/probe", FixtureReply::Answer(200, "ok", "text/plain"));
    EXPECT_TRUE(InternetClass::hasConnection());
    EXPECT_TRUE(InternetClass::hasConnection()) << "quick answers leave time for a fresh probe";
    EXPECT_EQ(page.RequestCount(), 3u);
}

TEST_F(ProbeTest, AProbeStartedOffTheFrameAnswersOnALaterFrame) {
    engine::testing::TestWorld tw;
    struct Case {
        FixtureReply reply;
        bool network;
        bool online;
        size_t requests;
    };
    // In the last row the page would answer well, but without a network the result is offline with
    // 0 requests.
    const Case cases[] = {
        {FixtureReply::Answer(200, "", "text/plain"), true, true, 1},
        {FixtureReply::Answer(404, "missing"), true, false, 1},
        {FixtureReply::Close(), true, false, 1},
        {FixtureReply::Answer(200, "ok", "text/plain"), false, false, 0},
    };
    for (const auto& c : cases) {
        // Requests add up over the life of the page, so they are cleared to make the count belong
        // to this case alone.
        page.ClearRequests();
        page.Script("/probe", c.reply);
        Device::SetReachabilityOverride(c.network ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                  : NetworkReachability::NotReachable);
        int answers = 0;
        // Starts as the opposite of what is expected, so a callback that passes the wrong value,
        // or none at all, cannot go unnoticed.
        bool online = !c.online;
        InternetClass::StartProbe([&](bool value) {
            ++answers;
            online = value;
        });
        EXPECT_EQ(answers, 0) << "never inside the call";
        ASSERT_TRUE(progression_test::WaitFor(
            tw, [&] { return answers > 0; }, 3))
            << c.reply.status;
        // Two more frames would bring out a second call of the same callback.
        tw.StepFrames(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(online, c.online) << c.reply.status;
        EXPECT_EQ(page.RequestCount(), c.requests) << c.reply.status;
    }
}

TEST_F(ProbeTest, AProbeWhoseOwnerHasGoneNeverAnswers) {
    engine::testing::TestWorld tw;
    // The delay keeps the reply on its way while the owner is destroyed, yet stays below the 300
    // ms time-out.
    page.Script("/probe", FixtureReply::Answer(200, "ok", "text/plain").Delay(100));
    GameObject* owner = tw.Make("Owner");
    int answers = 0;
    InternetClass::StartProbe([&](bool) { ++answers; }, owner);
    // A second probe started from the first one's frame, and the owner destroyed meanwhile.
    InternetClass::StartProbe([&](bool) { ++answers; });
    DestroyImmediate(owner);
    // The probe without an owner acts as the marker that replies have come in. With three more
    // frames after it, a count of 1 means that the owned probe stayed silent.
    ASSERT_TRUE(progression_test::WaitFor(
        tw, [&] { return answers > 0; }, 3));
    tw.StepFrames(3);
    EXPECT_EQ(answers, 1);
}

#endif
