/*
 * Tests the Get and Put calls of RestClient, first against a RecordingHttpClient with scripted
 * answers, then, if TB_HAVE_HTTP_FIXTURE is defined, against a local HttpFixture server. A call
 * returns a promise at once and its Then or Catch runs in a later frame, so a test issues calls,
 * steps its TestWorld and then looks at what arrived. Watch collects a delivery in an Outcome, and
 * PumpUntil steps frames while real transfers run. Continuations capture test locals by reference,
 * so those have to live until the last frame that may run them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/component.h"
#include "engine/net/rest_client.h"
#include "tests/engine/net/test_records.h"
#include "tests/support/http_doubles.h"
#include "tests/support/http_fixture.h"
#include "tests/support/test_world.h"

using namespace engine;
using namespace engine::testing;
using namespace nettest;

namespace {

// What a call delivered, and where.
template <typename T>
struct Outcome {
    // Counts instead of flags, so that a second delivery, or one of each sort, shows up.
    int thens = 0;
    int catches = 0;
    std::optional<T> value;
    std::optional<RestError> error;
    // Stays -1 until something is delivered; Watch then stores the world's frame count here.
    int64_t frame = -1;
    std::thread::id thread;
    bool done() const { return thens + catches > 0; }
};

// Registers both continuations, so whichever runs fills in the outcome. They hold out and world by
// reference, and both have to outlive the delivery. The promise itself need not: several callers
// let it go out of scope while the call is still pending.
template <typename T>
void Watch(RestPromise<T>& promise, Outcome<T>& out, World& world) {
    promise.Then([&](const T& v) {
        ++out.thens;
        out.value = v;
        out.frame = world.clock().frameCount;
        out.thread = std::this_thread::get_id();
    });
    promise.Catch([&](const RestError& e) {
        ++out.catches;
        out.error = e;
        out.frame = world.clock().frameCount;
        out.thread = std::this_thread::get_id();
    });
}

// Steps frames in real time until the condition holds (transfers finish on their own clock).
bool PumpUntil(TestWorld& tw, const std::function<bool()>& condition, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        // The deadline is looked at only while the condition is false, so a condition that already
        // holds returns true without stepping a frame.
        if (std::chrono::steady_clock::now() > end) return false;
        tw.Step();
        // Gives the transfer time to progress; without the pause the loop would spin through
        // frames at full speed.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Has no behaviour of its own; it serves as an owner whose destruction should silence a call.
class Holder : public Component {};

}  // namespace

TEST(RestClient, ContinuationsArriveOnTheNextFrameNeverInsideTheCall) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    // This one entry answers all three Gets of the test.
    http->Script("http://db/level.json",
                 RecordingHttpClient::Ok(RecordToJson(LevelRecord(3, "Ann", 40, 101))));
    RestClient rest(http);
    tw.Step();

    Outcome<LevelRecord> got;
    // Taken before the call, so that delivery can be pinned to exactly one frame later.
    int64_t issued = tw.world().clock().frameCount;
    auto promise = rest.Get<LevelRecord>("http://db/level.json");
    Watch(promise, got, tw.world());
    EXPECT_FALSE(got.done()) << "ran inside the call";
    tw.Step();
    ASSERT_EQ(got.thens, 1);
    EXPECT_EQ(got.catches, 0);
    EXPECT_EQ(got.frame, issued + 1);
    EXPECT_EQ(*got.value, LevelRecord(3, "Ann", 40, 101));
    // More frames must not deliver the same answer again.
    tw.StepFrames(3);
    EXPECT_EQ(got.thens, 1);

    // A call made inside a frame (here: from a continuation) waits for the frame after.
    Outcome<LevelRecord> chained;
    // The outer continuation runs during the next step and issues the second call from inside that
    // frame. If new calls were served in the same pass, chained would already be filled after one
    // step.
    rest.Get<LevelRecord>("http://db/level.json").Then([&](const LevelRecord&) {
        auto p = rest.Get<LevelRecord>("http://db/level.json");
        Watch(p, chained, tw.world());
    });
    tw.Step();
    EXPECT_FALSE(chained.done());
    // This is the frame in which the inner call was issued, so its answer is due at chainFrame +
    // 1.
    int64_t chainFrame = tw.world().clock().frameCount;
    tw.Step();
    EXPECT_EQ(chained.thens, 1);
    EXPECT_EQ(chained.frame, chainFrame + 1);
}

TEST(RestClient, PutSendsTheRecordAsItWasAtTheCall) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    http->SetFallback(RecordingHttpClient::Ok("{}"));
    ScopedHttpClient use(http);
    // Built without a client, yet its requests have to show up in http, which ScopedHttpClient put
    // in place.
    RestClient rest;
    ASSERT_TRUE(rest.SetHeader("Authorization", "Bearer abc"));
    // A line break in the value would start a new header line, so SetHeader has to refuse it and
    // return false.
    EXPECT_FALSE(rest.SetHeader("X-Evil", "a\r\nInjected: 1"));

    LevelRecord level(1, "defaultUser", 0, 0);
    int thens = 0;
    rest.Put("https://db/level:%201/defaultUser.json", level).Then([&] { ++thens; });
    // Changed before any frame has run. The first body must still say 1, which requires the record
    // to be captured during Put and not when the request goes out.
    level.levelNumber = 2;
    rest.Put("https://db/level:%202/defaultUser.json", level);
    tw.Step();
    EXPECT_EQ(thens, 1);
    auto sent = http->requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, HttpMethod::Put);
    EXPECT_EQ(sent[0].body, R"({"levelNumber":1,"userName":"defaultUser","levelScore":0,"levelGems":0})");
    EXPECT_EQ(sent[1].body, R"({"levelNumber":2,"userName":"defaultUser","levelScore":0,"levelGems":0})");
    // Matches name and value exactly, including upper and lower case.
    auto has = [&](const HttpRequest& r, const std::string& name, const std::string& value) {
        for (auto& [n, v] : r.headers)
            if (n == name && v == value) return true;
        return false;
    };
    EXPECT_TRUE(has(sent[0], "Authorization", "Bearer abc"));
    // The test never sets this header; the client has to add it to a Put by itself.
    EXPECT_TRUE(has(sent[0], "Content-Type", "application/json"));
}

TEST(RestClient, CredentialsTravelOnlyEncryptedOrToThisMachine) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    http->SetFallback(RecordingHttpClient::Ok("{}"));
    RestClient rest(http);
    rest.SetHeader("Authorization", "Bearer abc");
    std::vector<std::optional<RestError>> errors(6);
    // With an Authorization header set, index 0 is refused as plain http to another host. Index 1
    // passes because the scheme is compared without regard to case, and 2 to 4 pass as names of
    // this machine. Index 5 only begins like a loopback address and is really a longer host name,
    // so it is refused.
    const char* urls[] = {"http://db.example.com/a.json", "HTTPS://db.example.com/a.json",
                          "http://127.0.0.1:8080/a.json", "http://localhost/a.json",
                          "http://[::1]:9/a.json",        "http://127.0.0.1.evil.com/a.json"};
    for (size_t i = 0; i < 6; ++i) {
        errors[i].reset();
        // The index is captured by value because the loop has moved on by the time a Catch runs.
        rest.Put(urls[i], LevelRecord()).Catch([&errors, i](const RestError& e) { errors[i] = e; });
    }
    tw.Step();
    ASSERT_TRUE(errors[0]);
    EXPECT_EQ(errors[0]->kind, RestErrorKind::InvalidRequest);
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(errors[i]) << urls[i];
    EXPECT_TRUE(errors[5]);
    // Indexes 1 to 4 were sent; the two refused calls never reached the HTTP client.
    EXPECT_EQ(http->requestCount(), 4u);
}

TEST(RestClient, NoContinuationOnceTheOwnerIsDestroyed) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    http->SetFallback(RecordingHttpClient::Ok(RecordToJson(LevelRecord(1, "a", 0, 0))));
    RestClient rest(http);
    GameObject* go = tw.Make("holder");
    Holder* holder = go->AddComponent<Holder>();
    GameObject* other = tw.Make("other");
    // The two owned calls pass their owner in different forms, a raw pointer and a Ref, and both
    // have to be tracked.
    Ref<Holder> otherRef = other->AddComponent<Holder>();

    int ran = 0;
    // Then and Catch both count, so a dropped call must not turn into an error for its owner
    // either.
    rest.Get<LevelRecord>("http://db/x.json", holder)
        .Then([&](const LevelRecord&) { ++ran; })
        .Catch([&](const RestError&) { ++ran; });
    rest.Put("http://db/x.json", LevelRecord(), otherRef).Then([&] { ++ran; });
    // An empty Ref means no owner. Adding 100 keeps this call apart from the owned ones: a single
    // stray continuation would make the total 101.
    rest.Get<LevelRecord>("http://db/x.json", Ref<Holder>()).Then([&](const LevelRecord&) { ran += 100; });
    // Both owners go before the first step, while the answers are still waiting to be delivered.
    DestroyImmediate(go);
    DestroyImmediate(other);
    tw.StepFrames(2);
    EXPECT_EQ(ran, 100);  // only the unowned call
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
    // Calls of dead owners have to be removed as well, not just kept from running.
    EXPECT_EQ(tw.world().GetModule<NetModule>()->pendingCount(), 0u);
}

TEST(RestClient, ExactlyOneContinuationRunsAndAThrowingOneIsContained) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    http->Script("http://db/ok.json", RecordingHttpClient::Ok(RecordToJson(LevelRecord(1, "a", 0, 0))));
    RestClient rest(http);
    int catches = 0;
    // The exception thrown in Then must not be passed on to Catch, since that would run two
    // continuations for one call. It ends up in the log as an error instead.
    rest.Get<LevelRecord>("http://db/ok.json")
        .Then([](const LevelRecord&) { throw std::runtime_error("boom"); })
        .Catch([&](const RestError&) { ++catches; });
    tw.Step();
    EXPECT_EQ(catches, 0);
    EXPECT_TRUE(tw.log().Contains("boom", LogLevel::Error));
    tw.Step();
}

TEST(RestClient, ACallWithoutAWorldEndsInOneCatchAtTheNextWorldsFirstFrame) {
    // The test depends on there being no world yet; one left over from elsewhere would make the
    // calls below ordinary ones.
    ASSERT_EQ(World::Current(), nullptr);
    auto http = std::make_shared<RecordingHttpClient>();
    http->SetFallback(RecordingHttpClient::Ok(RecordToJson(LevelRecord(1, "a", 0, 0))));
    RestClient rest(http);
    int thens = 0, catches = 0, putCatches = 0, badPutCatches = 0;
    std::optional<RestError> error;
    rest.Get<LevelRecord>("http://db/Levels/1.json?auth=secret")
        .Then([&](const LevelRecord&) { ++thens; })
        .Catch([&](const RestError& e) {
            ++catches;
            error = e;
        });
    rest.Put("http://db/Levels/2.json", LevelRecord(2, "b", 0, 0)).Catch([&](const RestError&) {
        ++putCatches;
    });
    // This Put has two reasons to fail, no world and a NaN, and still has to end in exactly one
    // Catch.
    Everything unwritable;
    unwritable.ratio = std::nanf("");
    rest.Put("http://db/e.json", unwritable).Catch([&](const RestError&) { ++badPutCatches; });
    EXPECT_EQ(catches + thens + putCatches + badPutCatches, 0);  // never inside the call

    // Created only after the calls, so the failures have to be kept somewhere outside a world
    // until this one runs its first frame.
    TestWorld tw;
    tw.Step();
    EXPECT_EQ(thens, 0);
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(putCatches, 1);
    EXPECT_EQ(badPutCatches, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, RestErrorKind::InvalidRequest);
    EXPECT_NE(error->message.find("no running world"), std::string::npos) << error->message;
    // The fallback would have answered with a valid record, so a count of zero shows that the
    // calls were stopped before sending.
    EXPECT_EQ(http->requestCount(), 0u);
    tw.StepFrames(3);
    // Three in total means one for each call, with no repeats in later frames.
    EXPECT_EQ(catches + putCatches + badPutCatches, 3);
}

TEST(RestClient, UnwritableRecordFailsLaterWithoutSending) {
    TestWorld tw;
    auto http = std::make_shared<RecordingHttpClient>();
    RestClient rest(http);
    Everything e;
    e.ratio = std::nanf("");
    std::optional<RestError> error;
    rest.Put("http://db/e.json", e).Catch([&](const RestError& err) { error = err; });
    // The record cannot be written, which needs no transfer to find out, but the error still waits
    // for the next frame.
    EXPECT_FALSE(error);
    tw.Step();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, RestErrorKind::Encode);
    EXPECT_EQ(error->field, "ratio");
    EXPECT_EQ(http->requestCount(), 0u);
}

#ifdef TB_HAVE_HTTP_FIXTURE

TEST(RestClientServer, RoundTripOfARecordIsByteExact) {
    TestWorld tw;
    HttpFixture server;
    // The name contains a slash, which has to become %2F to stay inside one path segment. The
    // prefix is already escaped and is therefore not passed through the function.
    const std::string path = "/Users/UserInfo:%20" + Http::EscapePathSegment("Zo\xC3\xAB / Lee") + ".json";
    // The Get further down reads the same path, so the server has to hand back the body it
    // received from the Put.
    server.Script(path, FixtureReply::Store());
    RestClient rest;
    rest.SetHeader("Authorization", "Bearer s3cret");

    // The last field is the largest int, to check that it survives the trip unchanged.
    UserRecord user{"Zo\xC3\xAB / Lee", 12, 3400, 5, 0, 1, 2147483647};
    Outcome<UserRecord> put;
    bool putDone = false;
    // The Then of a Put takes no value, so Watch does not fit and the thread is recorded by hand.
    rest.Put(server.Url(path), user).Then([&] {
        putDone = true;
        put.thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(putDone);
    ASSERT_TRUE(PumpUntil(tw, [&] { return putDone; }));
    // The continuation has to run on the thread that steps the frames, whatever thread the
    // transfer uses.
    EXPECT_EQ(put.thread, std::this_thread::get_id());

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/Users/UserInfo:%20Zo%C3%AB%20%2F%20Lee.json");
    EXPECT_EQ(requests[0].body,
              "{\"userName\":\"Zo\xC3\xAB / Lee\",\"maxLevel\":12,\"globalScore\":3400,\"farmAnimals\":5,"
              "\"wildAnimals\":0,\"exoticAnimals\":1,\"exclusiveAnimals\":2147483647}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer s3cret");

    Outcome<UserRecord> got;
    int64_t issued = tw.world().clock().frameCount;
    auto promise = rest.Get<UserRecord>(server.Url(path));
    Watch(promise, got, tw.world());
    ASSERT_TRUE(PumpUntil(tw, [&] { return got.done(); }));
    ASSERT_EQ(got.thens, 1) << got.error->message;
    EXPECT_EQ(*got.value, user);
    // Only later than the call, not exactly one frame, because a real transfer takes an unknown
    // number of frames.
    EXPECT_GT(got.frame, issued);
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_FALSE(tw.log().Contains("s3cret"));
}

TEST(RestClientServer, EveryBadAnswerEndsInCatch) {
    TestWorld tw;
    HttpFixture server;
    const std::string good = RecordToJson(LevelRecord(1, "a", 2, 3));
    server.Script("/500.json", FixtureReply::Fail());
    server.Script("/404.json", FixtureReply::Answer(404, "{}"));
    server.Script("/garbage.json", FixtureReply::Answer(200, "<html>captive portal</html>", "text/html"));
    server.Script("/empty.json", FixtureReply::Answer(200, ""));
    server.Script("/null.json", FixtureReply::Answer(200, "null"));
    server.Script("/array.json", FixtureReply::Answer(200, "[1]"));
    server.Script("/type.json", FixtureReply::Answer(
                                    200, R"({"levelNumber":1,"userName":5,"levelScore":0,"levelGems":0})"));
    server.Script("/missing.json",
                  FixtureReply::Answer(200, R"({"levelNumber":1,"userName":"a","levelScore":0})"));
    server.Script("/moved.json", FixtureReply::Redirect("/good.json"));
    server.Script("/hangup.json", FixtureReply::Close());
    // The delay of 5000 ms is far beyond the 300 ms limit of quick, which is the client that asks
    // for this path.
    server.Script("/slow.json", FixtureReply::Answer(200, good).Delay(5000));
    // Two MiB of spaces followed by a valid record. JSON allows leading white space, so size is
    // the only ground for rejecting it.
    server.Script("/huge.json", FixtureReply::Answer(200, std::string(2 << 20, ' ') + good));
    server.Script("/good.json", FixtureReply::Answer(200, good));
    RestClient rest;
    RestClient quick;  // only the slow answer should run into a time-out
    quick.timeoutMs = 300;
    struct Case {
        std::string url;
        RestErrorKind kind;
        std::string field;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/x.json";
    const Case cases[] = {
        {server.Url("/500.json"), RestErrorKind::Status, ""},
        {server.Url("/404.json"), RestErrorKind::Status, ""},
        {server.Url("/garbage.json"), RestErrorKind::Malformed, ""},
        {server.Url("/empty.json"), RestErrorKind::EmptyBody, ""},
        {server.Url("/null.json"), RestErrorKind::Absent, ""},
        {server.Url("/array.json"), RestErrorKind::Malformed, ""},
        {server.Url("/type.json"), RestErrorKind::WrongType, "userName"},
        {server.Url("/missing.json"), RestErrorKind::MissingField, "levelGems"},
        {server.Url("/moved.json"), RestErrorKind::Redirect, ""},
        {server.Url("/hangup.json"), RestErrorKind::Closed, ""},
        {server.Url("/slow.json"), RestErrorKind::Timeout, ""},
        {server.Url("/huge.json"), RestErrorKind::TooLarge, ""},
        {refused, RestErrorKind::Refused, ""},
    };
    // Created at full size before the loop, because Watch keeps references to the elements and
    // growing the vector would move them.
    std::vector<Outcome<LevelRecord>> outcomes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Both operands are lvalues of one type, so this picks a client without copying it. The
        // promise ends with the loop body, but its continuations still have to arrive.
        auto p = (cases[i].kind == RestErrorKind::Timeout ? quick : rest).Get<LevelRecord>(cases[i].url);
        Watch(p, outcomes[i], tw.world());
    }
    // All calls run at the same time and share the default limit of five seconds.
    ASSERT_TRUE(PumpUntil(tw, [&] {
        for (auto& o : outcomes)
            if (!o.done()) return false;
        return true;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& o = outcomes[i];
        EXPECT_EQ(o.thens, 0) << cases[i].url;
        ASSERT_EQ(o.catches, 1) << cases[i].url;
        EXPECT_EQ(o.error->kind, cases[i].kind) << cases[i].url << ": " << o.error->message;
        EXPECT_EQ(o.error->field, cases[i].field) << cases[i].url;
    }
    // Indexes 1 and 4 are the 404 status and the null body in the table above, so reordering the
    // cases breaks these two lines. Both count as "nothing there", although their kinds differ.
    EXPECT_TRUE(outcomes[1].error->absent());
    EXPECT_TRUE(outcomes[4].error->absent());
    // The redirect points at a path that would answer with a valid record, so the request list is
    // what proves the client stopped at the redirect.
    for (const auto& req : server.Requests()) EXPECT_NE(req.path, "/good.json") << "a redirect was followed";
    tw.StepFrames(3);
    for (const auto& o : outcomes) EXPECT_EQ(o.catches + o.thens, 1);
}

TEST(RestClientServer, UncaughtFailuresLogHostAndPathOnly) {
    TestWorld tw;
    HttpFixture server;
    server.Script("/Users/a.json", FixtureReply::Fail());
    RestClient rest;
    rest.SetHeader("Authorization", "Bearer s3cret");
    bool done = false;
    // This call has no continuation and the next one has only a Then. In both cases nobody handles
    // the failure, so each has to log one warning.
    rest.Put(server.Url("/Users/a.json?auth=s3cret"), LevelRecord(1, "s3cret-name-in-body", 0, 0));
    rest.Get<LevelRecord>(server.Url("/Users/a.json?auth=s3cret")).Then([&](const LevelRecord&) {
        done = true;
    });
    ASSERT_TRUE(PumpUntil(tw, [&] { return tw.log().Count(LogLevel::Warning) >= 2; })) << tw.log().Dump();
    EXPECT_FALSE(done);
    // The expected text has host, port and path but no query, since the query carries the token.
    const std::string where = "127.0.0.1:" + std::to_string(server.port()) + "/Users/a.json";
    EXPECT_TRUE(tw.log().Contains("REST PUT " + where + " failed: error status 500")) << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains("REST GET " + where + " failed")) << tw.log().Dump();
    // The token text is in the header, in both queries and in the record body, so one search
    // covers all the ways it could reach the log.
    EXPECT_FALSE(tw.log().Contains("s3cret")) << tw.log().Dump();
}

TEST(RestClientServer, OwnerDestroyedWhileTheTransferRuns) {
    TestWorld tw;
    HttpFixture server;
    // The delay keeps the transfer running past the single step after which the owner is
    // destroyed.
    server.Script("/slow.json", FixtureReply::Answer(200, RecordToJson(LevelRecord())).Delay(300));
    RestClient rest;
    GameObject* go = tw.Make("holder");
    Ref<Holder> holder = go->AddComponent<Holder>();
    int ran = 0;
    rest.Get<LevelRecord>(server.Url("/slow.json"), holder).Then([&](const LevelRecord&) { ++ran; });
    // The unowned call asks for the same slow path and is issued second. Its arrival shows that
    // enough time has passed for the owned answer, and two more frames catch a late one.
    bool control = false;
    rest.Get<LevelRecord>(server.Url("/slow.json")).Then([&](const LevelRecord&) { control = true; });
    tw.Step();
    Destroy(go);
    ASSERT_TRUE(PumpUntil(tw, [&] { return control; }));
    tw.StepFrames(2);
    EXPECT_EQ(ran, 0);
}

#endif
