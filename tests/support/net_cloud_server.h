#pragma once
// Runs the cloud database server (apps/cloud_server) as a child process on a free loopback port,
// and talks to its test routes (journal, dump, reset, faults, seed). Kill() ends it the hard way
// (SIGKILL), as a crash would; Start() again brings it back on the same port and store.
//
//     engine::testing::CloudServerProcess server(TB_CLOUD_SERVER_BIN);
//     ASSERT_TRUE(server.Start({.store = dir + "/cloud.db"}));
//     Settings::Get().Set("cloudDatabaseRoot", server.Root());

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace engine::testing {

class CloudServerProcess {
public:
    struct Options {
        std::string store;   // the SQLite file
        std::string tokens;  // a tokens file, or "" for none
        bool testApi = true;
        std::vector<std::string> extra;  // more arguments
    };

    explicit CloudServerProcess(std::string binary);
    ~CloudServerProcess();
    CloudServerProcess(const CloudServerProcess&) = delete;
    CloudServerProcess& operator=(const CloudServerProcess&) = delete;

    // Starts the server (on the port of an earlier start, when there was one) and waits for the
    // port line; false with the reason in lastError().
    bool Start(const Options& options);
    bool Restart();  // the last options, the same port
    void Kill();     // SIGKILL, then reaps the child
    void Stop();     // SIGTERM, then reaps the child
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    std::string Root() const;                           // "http://127.0.0.1:PORT"
    std::string Url(const std::string& rawPath) const;  // Root() + rawPath
    const std::string& lastError() const { return error_; }

    // The test routes (the server must run with testApi).
    nlohmann::json Journal();
    nlohmann::json Dump();  // key -> stored body text
    bool Reset();
    // {"kind": "status"|"delay"|"close"|"garbage"|"wrongtype", "status", "delayMs", "count", "path"}
    // A client may retry a request whose kept-alive connection was dropped: script "close" for
    // two requests and clear what is left afterwards.
    bool Fault(const nlohmann::json& fault);
    bool ClearFaults();
    bool Seed(const nlohmann::json& records);  // raw path -> record

    // One request straight to the server (never through Http::Client(), which tests may replace).
    HttpResult Send(HttpMethod method, const std::string& rawPath, const std::string& body = {},
                    std::vector<std::pair<std::string, std::string>> headers = {}, int timeoutMs = 5000);

private:
    std::string binary_;
    Options options_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
    CurlHttpClient http_;
};

}  // namespace engine::testing
