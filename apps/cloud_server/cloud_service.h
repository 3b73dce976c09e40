#pragma once
// The cloud database server: the hosted realtime JSON database's REST form, on loopback.
//   PUT  <path>.json  stores the body (it must be JSON) at the path's key and answers it back;
//   GET  <path>.json  answers the stored body, or null when nothing is stored there;
//   GET  /probe       the connectivity probe's page: 200 "ok".
// Refused: a path with an empty segment (a last segment of only ".json" included), a user record
// without a name, a bad escape (400); a body over the limit (413); with tokens configured, a
// request without a known "Authorization: Bearer" token (401) or for a record that is not the
// token's player's (403). Requests are handled one at a time, in arrival order.
//
// With the test interface on, tests can script faults for the next requests and read the journal
// and the store (routes under /_test/, see cloud_service.cpp).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "apps/cloud_server/cloud_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cloud {

struct ServiceOptions {
    // token -> the player name whose records the token may read and write; empty: no checks.
    std::map<std::string, std::string> tokens;
    size_t maxBodyBytes = 64 * 1024;
    bool testApi = false;
};

// Reads a tokens file: a JSON object of token -> player name, both non-empty texts.
bool LoadTokens(const std::string& path, std::map<std::string, std::string>& tokens, std::string& error);

class CloudService {
public:
    CloudService(CloudStore& store, ServiceOptions options);
    ~CloudService();

    // Binds 127.0.0.1:port (0 picks a free port); false with a message.
    bool Bind(int port, std::string& error);
    int port() const { return port_; }
    // Serves until Stop (from another thread).
    void Listen();
    void Stop();
    // Runs `fn` while no request is being handled and none will start (after Stop): the place to
    // close the store without cutting a write short.
    template <typename F>
    void Quiesced(F fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        fn();
    }

private:
    struct Fault {
        std::string kind;  // status, delay, close, garbage, wrongtype
        int status = 500;
        int delayMs = 0;
        int count = 1;
        std::string path;  // raw path to match; empty matches every path
    };
    struct JournalEntry {
        size_t index;
        std::string method, target, key, body;
    };

    void Handle(const httplib::Request& req, httplib::Response& res);
    void HandleRecord(const httplib::Request& req, httplib::Response& res, const std::string& target);
    void HandleTest(const httplib::Request& req, httplib::Response& res, const std::string& path);
    bool TakeFault(const std::string& path, Fault& fault);
    void Sleep(int ms);

    CloudStore& store_;
    ServiceOptions options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;

    std::mutex mutex_;  // one request at a time, in arrival order
    size_t arrivals_ = 0;
    std::deque<Fault> faults_;
    std::vector<JournalEntry> journal_;

    std::mutex sleepMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

}  // namespace cloud
