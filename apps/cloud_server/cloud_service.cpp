/*
 * Serves JSON records over HTTP on the loopback address, with optional bearer tokens and an
 * optional interface for scripted failures. Requests of the registered methods enter through
 * Handle, which splits off test routes, journals and applies faults when the test interface is on,
 * and passes record paths to HandleRecord. One mutex guards the store calls, journal, faults and
 * arrival counter during handling. Bind has to succeed before Listen, and Stop ends both the
 * server and a pending scripted delay.
 */
#include "apps/cloud_server/cloud_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/cloud_server/cloud_keys.h"

namespace cloud {

using Json = nlohmann::ordered_json;

namespace {

// Once the journal holds this many entries new requests are no longer recorded, though arrivals_
// keeps counting them.
constexpr size_t kJournalCap = 100000;
constexpr const char* kTestPrefix = "/_test/";

void Answer(httplib::Response& res, int status, const std::string& body,
            const char* type = "application/json; charset=utf-8") {
    res.status = status;
    res.set_content(body, type);
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
    Answer(res, status, Json{{"error", why}}.dump());
}

// A family other than IPv4 or IPv6 yields -1, which matches no real port in HangUp.
int Port(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

// cpp-httplib gives a handler no way to drop its connection unanswered: find the accepted socket
// by its two ports and shut it down, so the answer written afterwards goes nowhere.
void HangUp(int localPort, int remotePort) {
    // Descriptors 0 to 2 are the standard streams. Numbers that are closed or are not sockets fail
    // getsockname, and a listening socket has no peer, so both are skipped.
    for (int fd = 3; fd < 65536; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t len = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) continue;
        len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
        if (Port(local) == localPort && Port(peer) == remotePort) {
            // Shuts the connection down without closing the descriptor: the HTTP library still
            // owns it and closes it itself. Closing here could let the number be reused while the
            // library still holds it.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// The token of an "Authorization: Bearer <token>" header, or "".
std::string BearerToken(const httplib::Request& req) {
    const std::string value = req.get_header_value("Authorization");
    const std::string scheme = "bearer ";
    // A missing header reads as an empty string, so it ends here too, as does a scheme with no
    // token after it. The check also keeps the loop below within the value.
    if (value.size() <= scheme.size()) return {};
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(value[i])) != scheme[i]) return {};
    return value.substr(scheme.size());
}

// A stored record with every member turned into the wrong JSON type, for clients' checks.
std::string WrongTypes(const std::optional<std::string>& stored) {
    // With exceptions off, unparsable text gives a discarded value that is not an object, so it
    // takes the same fallback as a missing record.
    Json record = stored ? Json::parse(*stored, nullptr, false) : Json();
    if (!record.is_object() || record.empty()) return R"({"maxLevel":"1","levelNumber":"1"})";
    for (auto& [name, value] : record.items()) {
        // For example {"name":"Ann","level":3} becomes {"name":0,"level":"3"}; nested objects and
        // arrays become strings of their JSON text.
        if (value.is_string())
            value = 0;
        else
            value = value.dump();
    }
    return record.dump();
}

}  // namespace

// Adds to the map entry by entry, so after a false return it may already hold the entries that
// came before the bad one. An empty object is accepted and adds nothing.
bool LoadTokens(const std::string& path, std::map<std::string, std::string>& tokens, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the tokens file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json file = Json::parse(text.str(), nullptr, false);
    if (!file.is_object()) {
        error = "the tokens file " + path + " must hold a JSON object of token -> player name";
        return false;
    }
    for (auto& [token, name] : file.items()) {
        if (token.empty() || !name.is_string() || name.get<std::string>().empty()) {
            error = "the tokens file " + path + " has an entry that is not a non-empty token and player name";
            return false;
        }
        tokens[token] = name.get<std::string>();
    }
    return true;
}

CloudService::CloudService(CloudStore& store, ServiceOptions options)
    : store_(store), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    // The same handler takes every method registered below, so a method that records do not
    // support still reaches Handle and gets its JSON refusal. It captures this, so the service
    // must outlive the server's work.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_->Get(".*", handler);
    server_->Put(".*", handler);
    server_->Post(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    // SO_REUSEADDR only: a restart may take the port over from its own closing connections, but a
    // second server must never share a port that one already serves (cpp-httplib's default).
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library enforces this limit while reading a request, before the handler sees a body.
    server_->set_payload_max_length(options_.maxBodyBytes);
    server_->set_keep_alive_timeout(2);
}

CloudService::~CloudService() {
    Stop();
}

bool CloudService::Bind(int port, std::string& error) {
    // Port 0 asks the system for a free port, and port_ then holds the one actually chosen. Both
    // branches leave a non-positive value on failure, so one check covers them.
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    return true;
}

// Blocks the calling thread until the server stops, so Stop has to come from another thread.
void CloudService::Listen() {
    server_->listen_after_bind();
}

void CloudService::Stop() {
    // The flag is set before the wake-up because Sleep's predicate reads it; a waiter woken first
    // would see false and go on waiting.
    stopping_ = true;
    wake_.notify_all();
    server_->stop();
}

// Waits up to ms milliseconds but returns early once stopping_ is set, so a long scripted delay
// does not hold up shutdown.
void CloudService::Sleep(int ms) {
    std::unique_lock<std::mutex> lock(sleepMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

// Takes the first fault in the order added whose path is empty or equals the raw request path. The
// caller must hold mutex_.
bool CloudService::TakeFault(const std::string& path, Fault& fault) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->path.empty() && it->path != path) continue;
        fault = *it;
        // The copy is taken before the count drops, so erasing the entry cannot affect the caller.
        // With count 2 the first match leaves 1 and the second removes the fault.
        if (--it->count <= 0) faults_.erase(it);
        return true;
    }
    return false;
}

void CloudService::Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string target = req.target;
    const std::string path(PathOf(target));
    // One lock from arrival to answer, so what the journal shows has also been done; only a
    // scripted delay waits outside it.
    std::unique_lock<std::mutex> lock(mutex_);
    // Test routes return before the arrival counter, so they neither appear in the journal nor use
    // up a fault. Without the test interface such a path is handled like any other.
    if (options_.testApi && path.rfind(kTestPrefix, 0) == 0) {
        HandleTest(req, res, path);
        return;
    }

    Fault fault;
    bool faulty = false;
    ++arrivals_;
    if (options_.testApi) {
        // A target that does not parse is still journaled, with an empty key, so refused requests
        // can be seen as well.
        KeyResult key = ParseRecordTarget(target);
        if (journal_.size() < kJournalCap)
            journal_.push_back({arrivals_, req.method, target, key.key ? key.key->key : "", req.body});
        faulty = TakeFault(path, fault);
    }
    if (faulty) {
        if (fault.kind == "delay") {
            // The lock is released so other requests proceed during the delay. Afterwards this one
            // continues below and gets its normal answer, based on the store as it is then.
            lock.unlock();
            Sleep(fault.delayMs);
            lock.lock();
        } else if (fault.kind == "close") {
            HangUp(req.local_port, req.remote_port);
            return;
        } else if (fault.kind == "garbage") {
            Answer(res, 200, "<html>Service Unavailable", "text/html");
            return;
        } else if (fault.kind == "wrongtype") {
            // A read error or an unusable target leaves stored empty, and WrongTypes then answers
            // with its fixed record.
            std::string error;
            std::optional<std::string> stored;
            if (KeyResult key = ParseRecordTarget(target); key.key) stored = store_.Get(key.key->key, error);
            Answer(res, 200, WrongTypes(stored));
            return;
        } else {
            // The remaining kind is "status", as the fault route admits no others.
            Refuse(res, fault.status, "injected failure");
            return;
        }
    }

    // Answered before any token check, so the probe works without credentials even when tokens are
    // configured.
    if (path == "/probe") {
        if (req.method == "GET")
            Answer(res, 200, "ok", "text/plain");
        else
            Refuse(res, 405, "the probe page answers GET only");
        return;
    }
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) {
        Refuse(res, 404, "no such page; records live at paths ending in .json");
        return;
    }
    HandleRecord(req, res, target);
}

void CloudService::HandleRecord(const httplib::Request& req, httplib::Response& res,
                                const std::string& target) {
    if (req.method != "GET" && req.method != "PUT") {
        Refuse(res, 405, "records answer GET and PUT only");
        return;
    }
    // Stays null when no tokens are configured, which turns off the ownership check below.
    // Otherwise it points into the options' map.
    const std::string* player = nullptr;
    if (!options_.tokens.empty()) {
        auto it = options_.tokens.find(BearerToken(req));
        if (it == options_.tokens.end()) {
            res.set_header("WWW-Authenticate", "Bearer");
            Refuse(res, 401, "a valid bearer token is required");
            return;
        }
        player = &it->second;
    }
    // Parsed after the token check, so a caller without a valid token gets 401 even for a
    // malformed path.
    KeyResult key = ParseRecordTarget(target);
    if (!key.key) {
        Refuse(res, 400, key.error);
        return;
    }
    if (player && !key.key->BelongsTo(*player)) {
        Refuse(res, 403, "this token may not reach that record");
        return;
    }
    std::string error;
    if (req.method == "GET") {
        std::optional<std::string> body = store_.Get(key.key->key, error);
        // An empty result alone means the record does not exist; the error text is what marks a
        // failed read.
        if (!error.empty()) {
            std::cerr << "cloud_server: " << error << "\n";
            Refuse(res, 500, "the store could not be read");
            return;
        }
        // A missing record is answered with 200 and the JSON text null, not with 404.
        Answer(res, 200, body ? *body : "null");
        return;
    }
    // Checks the syntax without building a value. The body is then stored and echoed as received,
    // so its spacing and member order survive.
    if (!Json::accept(req.body)) {
        Refuse(res, 400, "the body is not JSON");
        return;
    }
    if (!store_.Put(key.key->key, req.body, error)) {
        std::cerr << "cloud_server: " << error << "\n";
        Refuse(res, 500, "the store could not be written");
        return;
    }
    Answer(res, 200, req.body);
}

// The test interface (only with --test-api):
//   GET /_test/journal  every request since the last reset: index, method, raw target, key, body
//   GET /_test/dump     the store: key -> body text
//   PUT /_test/reset    empties the store, the journal and the scripted faults
//   PUT /_test/fault    {"kind": "status"|"delay"|"close"|"garbage"|"wrongtype", "status": 500,
//                        "delayMs": 3000, "count": 1, "path": "/raw/path.json" (empty: any)}
//   PUT /_test/clear-faults  drops the faults not used up yet
//   PUT /_test/seed     {"/raw/path.json": <record>, ...} stored as if PUT, without token checks
void CloudService::HandleTest(const httplib::Request& req, httplib::Response& res, const std::string& path) {
    std::string error;
    if (req.method == "GET" && path == "/_test/journal") {
        Json list = Json::array();
        for (const auto& e : journal_)
            list.push_back({{"index", e.index},
                            {"method", e.method},
                            {"target", e.target},
                            {"key", e.key},
                            {"body", e.body}});
        Answer(res, 200, list.dump());
    } else if (req.method == "GET" && path == "/_test/dump") {
        Json all = Json::object();
        for (auto& [key, body] : store_.All(error)) all[key] = body;
        Answer(res, error.empty() ? 200 : 500, all.dump());
    } else if (req.method == "PUT" && path == "/_test/reset") {
        journal_.clear();
        faults_.clear();
        // The counter goes up before an entry is written, so the first request after a reset has
        // index 1.
        arrivals_ = 0;
        Answer(res, store_.Clear(error) ? 200 : 500, "null");
    } else if (req.method == "PUT" && path == "/_test/clear-faults") {
        faults_.clear();
        Answer(res, 200, "null");
    } else if (req.method == "PUT" && path == "/_test/fault") {
        Json spec = Json::parse(req.body, nullptr, false);
        static const std::vector<std::string> kinds = {"status", "delay", "close", "garbage", "wrongtype"};
        // The object check comes first because value() throws on other JSON types. A missing kind
        // defaults to null, which is not a string and is refused.
        if (!spec.is_object() || !spec.value("kind", Json()).is_string() ||
            std::find(kinds.begin(), kinds.end(), spec["kind"].get<std::string>()) == kinds.end()) {
            Refuse(res, 400, "a fault needs a kind: status, delay, close, garbage or wrongtype");
            return;
        }
        Fault f;
        f.kind = spec["kind"];
        f.status = spec.value("status", 500);
        f.delayMs = spec.value("delayMs", 0);
        // A count of 0 or below is raised to 1, so each accepted fault fires at least once unless
        // it is cleared.
        f.count = std::max(1, spec.value("count", 1));
        f.path = spec.value("path", std::string());
        faults_.push_back(f);
        Answer(res, 200, "null");
    } else if (req.method == "PUT" && path == "/_test/seed") {
        Json seed = Json::parse(req.body, nullptr, false);
        if (!seed.is_object()) {
            Refuse(res, 400, "seed with an object of raw path -> record");
            return;
        }
        for (auto& [target, record] : seed.items()) {
            KeyResult key = ParseRecordTarget(target);
            // Seeding stops at the first failure, and records stored before it stay. The text
            // stored is the re-serialised record, so spacing from the request body is not kept.
            if (!key.key || !store_.Put(key.key->key, record.dump(), error)) {
                Refuse(res, 400, "cannot seed " + target + ": " + (key.key ? error : key.error));
                return;
            }
        }
        Answer(res, 200, "null");
    } else {
        Refuse(res, 404, "no such test route");
    }
}

}  // namespace cloud
