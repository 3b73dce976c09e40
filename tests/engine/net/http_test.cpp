/*
 * Checks the HTTP client at three levels: the URL helpers alone, Http::Get with a scripted client
 * in place of the transport, and real transfers to servers on the loopback address. Send and
 * Http::Get return the result directly, while Start hands it to a callback that runs on another
 * thread. Much of the checking is that each kind of failure gets its own HttpError. The last group
 * needs the fixture server and is built only when TB_HAVE_HTTP_FIXTURE is defined.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/http.h"
#include "tests/support/http_doubles.h"
#include "tests/support/http_fixture.h"

using namespace engine;
using namespace engine::testing;

TEST(Http, EscapePathSegmentKeepsOnlyUnreservedCharacters) {
    // The input is taken as plain text, so a percent sign is escaped too: "100%" becomes "100%25".
    // A slash is escaped so that the value stays one segment, and a character of two UTF-8 bytes
    // becomes two escapes, one for each byte.
    const std::pair<const char*, const char*> cases[] = {
        {"defaultUser", "defaultUser"},     {"AZaz09-._~", "AZaz09-._~"},
        {"Ann Lee", "Ann%20Lee"},           {"a/b", "a%2Fb"},
        {"what?#frag", "what%3F%23frag"},   {"100%", "100%25"},
        {"UserInfo: x", "UserInfo%3A%20x"}, {"Zo\xC3\xAB", "Zo%C3%AB"},
        {"+&=@\\", "%2B%26%3D%40%5C"},      {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Http::EscapePathSegment(in), out) << in;
}

TEST(Http, HostAndPathDropsWhatCouldHoldASecret) {
    // The user and password, the query and the fragment go. The port stays, and so does the
    // existing %20, which is not decoded.
    EXPECT_EQ(Http::HostAndPath("https://user:pw@db.example:8443/Users/a%20b.json?auth=TOKEN#x"),
              "db.example:8443/Users/a%20b.json");
    EXPECT_EQ(Http::HostAndPath("http://127.0.0.1:9/probe"), "127.0.0.1:9/probe");
    // With no path the host ends at the question mark, so the query is dropped here as well.
    EXPECT_EQ(Http::HostAndPath("http://host?key=1"), "host");
}

TEST(Http, ScriptedClientReplacesTheTransport) {
    auto http = std::make_shared<RecordingHttpClient>();
    ScopedHttpClient use(http);
    http->Script("http://probe/page", RecordingHttpClient::Ok("hi"));
    HttpResult r = Http::Get("http://probe/page", 200);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "hi");
    ASSERT_EQ(http->requestCount(), 1u);
    EXPECT_EQ(http->requests()[0].timeoutMs, 200);
    // The single timeout given to Get also limits the connection phase.
    EXPECT_EQ(http->requests()[0].connectTimeoutMs, 200);
    // A URL without a scripted answer gives a failed result.
    EXPECT_FALSE(Http::Get("http://probe/other").ok);
}

TEST(Http, InvalidRequestsAreRefusedBeforeSending) {
    CurlHttpClient client;
    for (const char* url :
         {"file:///etc/passwd", "", "not a url", "ftp://127.0.0.1/x", "http://a\r\nHost: b/"}) {
        HttpRequest req;
        req.url = url;
        req.timeoutMs = 500;
        HttpResult r = client.Send(req);
        EXPECT_FALSE(r.ok) << url;
        // Some of these texts may pass as a host name and fail only when it is looked up, so both
        // errors are accepted.
        EXPECT_TRUE(r.error == HttpError::InvalidRequest || r.error == HttpError::Resolve)
            << url << ": " << r.errorText;
    }
    HttpRequest req;
    req.url = "http://127.0.0.1:1/";
    // The line break would turn one header into two. The expected error is InvalidRequest, not one
    // from connecting, so the request is refused before the port matters.
    req.headers = {{"X-Token", "a\r\nEvil: 1"}};
    EXPECT_EQ(client.Send(req).error, HttpError::InvalidRequest);
}

namespace {

// A loopback server that answers every connection with the same bytes, whatever was asked.
class RawServer {
public:
    explicit RawServer(std::string answer) : answer_(std::move(answer)) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one and getsockname reads it back. Parallel
        // test runs then do not collide.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // If any of these calls fails, no thread is started and the port stays 0. The destructor
        // copes with that by testing joinable.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                // What the client sent is read once and thrown away. The answer does not depend on
                // it.
                char buf[1024];
                (void)!read(c, buf, sizeof buf);
                (void)!write(c, answer_.data(), answer_.size());
                close(c);
            }
        });
    }
    ~RawServer() {
        // The order matters. The flag stops a thread that is busy with a connection, shutdown
        // wakes one that is blocked in accept, and the join comes last, so the thread no longer
        // uses the members when they are destroyed.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

TEST(Http, AnAnswerThatIsNotHttpIsAProtocolError) {
    for (const char* answer :
         {"SSH-2.0-OpenSSH_9.2p1 Debian\r\n", "hello there\n", "\x16\x03\x01\x00\x05hello"}) {
        RawServer server(answer);
        HttpRequest req;
        req.url = server.Url("/probe");
        req.timeoutMs = 2000;
        // The client is declared after the server, so it is destroyed first, while the server is
        // still running.
        CurlHttpClient client;
        HttpResult r = client.Send(req);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, HttpError::Protocol) << answer << ": " << r.errorText;
    }
}

TEST(Http, RunningOutOfFileDescriptorsIsNotARefusedConnection) {
    // The answer is complete and valid, so a failure further down cannot be blamed on the server.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    CurlHttpClient client;
    // The worker (and its descriptors) exists before the process runs out.
    HttpRequest warm;
    warm.url = server.Url("/warm");
    std::atomic<int> warmed{0};
    client.Start(warm, [&](HttpResult) { warmed = 1; });
    // Waits up to 500 × 5 ms = 2.5 s for the first transfer to finish.
    for (int i = 0; i < 500 && !warmed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    // Only the soft limit is lowered, so few files are needed to reach it, and it can be raised
    // again because the hard limit is unchanged.
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    auto exhaust = [&] {
        for (;;) {
            int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) break;
            held.push_back(fd);
        }
    };
    exhaust();
    HttpRequest req;
    req.url = server.Url("/probe");
    req.timeoutMs = 2000;
    HttpResult sent = client.Send(req);
    // Descriptors that were freed during Send are taken again, so that Start also meets a full
    // table.
    exhaust();
    std::atomic<int> started{0};
    HttpResult viaWorker;
    client.Start(req, [&](HttpResult r) {
        // The result is stored before the atomic flag is set, so once the loop below sees 1 it can
        // read the whole result.
        viaWorker = std::move(r);
        started = 1;
    });
    for (int i = 0; i < 400 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Descriptors and limit are given back before the assertions, because a failed ASSERT leaves
    // the test at once and later tests would inherit the shortage.
    for (int fd : held) close(fd);
    setrlimit(RLIMIT_NOFILE, &old);

    ASSERT_TRUE(started);
    for (const HttpResult* r : {&sent, &viaWorker}) {
        SCOPED_TRACE(r == &sent ? "Send" : "Start");
        EXPECT_FALSE(r->ok);
        // Refused would mean that nothing listens on the port, while here the shortage is in the
        // client's own process.
        EXPECT_NE(r->error, HttpError::Refused) << r->errorText;
        EXPECT_EQ(r->error, HttpError::Network) << r->errorText;
    }
    EXPECT_NE(viaWorker.errorText.find("file descriptor"), std::string::npos) << viaWorker.errorText;
    // And with descriptors again, the same request goes through.
    EXPECT_TRUE(client.Send(req).ok);
}

#ifdef TB_HAVE_HTTP_FIXTURE

TEST(HttpGet, SuccessReportsStatusAndBody) {
    HttpFixture server;
    server.Script("/probe", FixtureReply::Answer(200, "<html>hello</html>", "text/html"));
    server.Script("/empty", FixtureReply::Answer(200, "", "text/plain"));
    server.Script("/nocontent", FixtureReply::Answer(204, "", "text/plain"));

    HttpResult r = Http::Get(server.Url("/probe?x=1"), 2000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<html>hello</html>");
    EXPECT_EQ(r.error, HttpError::None);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    // The answer was scripted under the path alone, yet the query still has to reach the server
    // unchanged.
    EXPECT_EQ(server.Requests()[0].target, "/probe?x=1");

    // An empty body is an answer like any other: ok, and the body says it is empty.
    for (const char* path : {"/empty", "/nocontent"}) {
        HttpResult e = Http::Get(server.Url(path), 2000);
        EXPECT_TRUE(e.ok) << path;
        EXPECT_TRUE(e.emptyBody()) << path;
    }
}

TEST(HttpGet, FailuresAreReportedNotFollowed) {
    HttpFixture server;
    server.Script("/missing", FixtureReply::Answer(404, "not here", "text/plain"));
    server.Script("/broken", FixtureReply::Fail());
    server.Script("/moved", FixtureReply::Redirect("/probe"));
    // One redirect is relative and this one is absolute. Both must come back as errors that carry
    // their own status.
    server.Script("/permanent", FixtureReply::Redirect(server.Url("/probe"), 301));
    // 2 << 20 is 2,097,152 bytes, more than the client accepts. The status is still 200 because it
    // arrives before the body.
    server.Script("/huge", FixtureReply::Answer(200, std::string(2 << 20, 'x'), "text/plain"));
    server.Script("/hangup", FixtureReply::Close());
    server.Script("/probe", FixtureReply::Answer(200, "ok", "text/plain"));
    struct Case {
        const char* path;
        HttpError error;
        int status;
    };
    // A connection closed without an answer has no status line, so its status is 0.
    const Case cases[] = {
        {"/missing", HttpError::Status, 404}, {"/broken", HttpError::Status, 500},
        {"/moved", HttpError::Redirect, 302}, {"/permanent", HttpError::Redirect, 301},
        {"/huge", HttpError::TooLarge, 200},  {"/hangup", HttpError::Closed, 0},
    };
    for (const Case& c : cases) {
        HttpResult r = Http::Get(server.Url(c.path), 2000);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path << ": " << r.errorText;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_FALSE(r.errorText.empty());
    }
    // /probe has a good answer ready, so a redirect that was followed would show up in the request
    // list.
    for (const auto& req : server.Requests()) EXPECT_NE(req.path, "/probe") << "a redirect was followed";
}

TEST(HttpGet, TimeOutEndsWithinItsBound) {
    HttpFixture server;
    server.Script("/slow", FixtureReply::Answer(200, "late", "text/plain").Delay(2000));
    auto start = std::chrono::steady_clock::now();
    HttpResult r = Http::Get(server.Url("/slow"), 300);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, HttpError::Timeout);
    // The bound lies between the 0.3 s timeout and the 2 s delay, so a client that waited for the
    // answer would fail here.
    EXPECT_LT(seconds, 1.5);
}

TEST(HttpGet, RefusedConnectionFails) {
    int port = HttpFixture::ClosedPort();
    ASSERT_GT(port, 0);
    HttpResult r = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/probe", 2000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, HttpError::Refused);
    // No answer was received, so there is no status to report.
    EXPECT_EQ(r.status, 0);
}

TEST(HttpGet, StartedTransfersRunConcurrentlyOffTheCallingThread) {
    HttpFixture server;
    server.Script("/slow", FixtureReply::Answer(200, "late", "text/plain").Delay(1000));
    CurlHttpClient client;
    std::mutex mutex;
    std::condition_variable cv;
    int finished = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        HttpRequest req;
        req.url = server.Url("/slow");
        client.Start(req, [&](HttpResult r) {
            EXPECT_TRUE(r.ok);
            std::lock_guard<std::mutex> lock(mutex);
            // The count changes under the lock, and the wait below tests the count itself, so a
            // callback that finishes before the wait begins is not missed.
            ++finished;
            cv.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return finished == 4; }));
    // Four answers of 1 s each, together well under 4 s.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}

TEST(HttpGet, DestroyingTheClientCancelsWhatIsRunning) {
    HttpFixture server;
    server.Script("/slow", FixtureReply::Answer(200, "late", "text/plain").Delay(3000));
    // A plain variable is enough because it is read only after reset() returns, and by then the
    // callback must have run.
    HttpError seen = HttpError::None;
    auto client = std::make_unique<CurlHttpClient>();
    HttpRequest req;
    req.url = server.Url("/slow");
    // The timeout is longer than the 3 s delay, so it cannot end the transfer before the client is
    // destroyed.
    req.timeoutMs = 10000;
    client->Start(req, [&](HttpResult r) { seen = r.error; });
    // Waits until the server has the request, up to 1000 × 5 ms = 5 s, so that the cancel meets a
    // transfer in progress.
    for (int i = 0; i < 1000 && server.RequestCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_EQ(seen, HttpError::Cancelled);
    // Less than the 3 s delay, so the destructor must break off the transfer instead of waiting
    // for its answer.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

#endif
