#pragma once
// A scriptable HTTP server on a free loopback port (cpp-httplib), for tests of the HTTP and REST
// clients and of the game's online code. Every request is recorded; each path answers as scripted
// (unscripted paths answer 404):
//
//     engine::testing::HttpFixture server;
//     server.Script("/probe", FixtureReply::Answer(200, "hello", "text/plain"));
//     server.Script("/slow", FixtureReply::Answer(200, "late").Delay(2000));
//     server.Script("/gone", FixtureReply::Close());
//     Http::Get(server.Url("/probe"), 300);
//
// Available when cpp-httplib was found at configure time (TB_HAVE_HTTP_FIXTURE).

#if defined(TB_HTTP_FIXTURE_LINKED) && __has_include(<httplib.h>)
#define TB_HAVE_HTTP_FIXTURE 1

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

struct FixtureReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;       // wait before answering (cut short when the fixture stops)
    bool close = false;    // hang up without sending anything
    bool store = false;    // PUT keeps the body at the path (answered 200 with it); GET returns it, or null
    std::string location;  // for redirects

    static FixtureReply Answer(int status, std::string body, std::string contentType = "application/json");
    static FixtureReply Fail() { return Answer(500, "{\"error\":\"internal\"}"); }
    static FixtureReply Close();
    static FixtureReply Redirect(std::string location, int status = 302);
    static FixtureReply Store();
    FixtureReply& Delay(int ms) {
        delayMs = ms;
        return *this;
    }
};

struct ReceivedRequest {
    std::string method;
    std::string target;  // as sent: raw path and query
    std::string path;    // the raw path (percent-escapes kept), without the query
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of this name (case-insensitive), or "".
    std::string Header(const std::string& name) const;
};

class HttpFixture {
public:
    HttpFixture();  // listening when constructed
    ~HttpFixture();
    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    int port() const;
    std::string Url(const std::string& rawPath) const;  // "http://127.0.0.1:PORT" + rawPath

    // Scripts a raw path (matched without the query) for any method, or for one method.
    void Script(const std::string& rawPath, FixtureReply reply);
    void Script(const std::string& method, const std::string& rawPath, FixtureReply reply);
    void SetDefault(FixtureReply reply);

    std::vector<ReceivedRequest> Requests() const;
    size_t RequestCount() const;
    void ClearRequests();

    // A loopback port with nothing listening (connections are refused).
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing

#endif
