/*
 * Carries each REST call from request to completion so that the completion runs on the main thread
 * in a later frame. RestClient::Issue copies the caller's headers into a request, registers the
 * completion with the current world's NetModule through Track, and gives the returned callback to
 * the HTTP client. That callback only queues an id and a result in a mutex-guarded inbox; Update
 * drains the inbox, matches ids to calls and runs their completions. Calls made without a world go
 * to a process-wide list that the next Update empties.
 */
#include "engine/net/rest_client.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace rest_detail {

RestError FromHttp(const HttpResult& result) {
    RestErrorKind kind = RestErrorKind::Network;
    switch (result.error) {
        case HttpError::InvalidRequest:
            kind = RestErrorKind::InvalidRequest;
            break;
        case HttpError::Refused:
            kind = RestErrorKind::Refused;
            break;
        case HttpError::Timeout:
            kind = RestErrorKind::Timeout;
            break;
        case HttpError::Closed:
            kind = RestErrorKind::Closed;
            break;
        case HttpError::Protocol:
            kind = RestErrorKind::Protocol;
            break;
        case HttpError::Redirect:
            kind = RestErrorKind::Redirect;
            break;
        case HttpError::Status:
            kind = RestErrorKind::Status;
            break;
        case HttpError::TooLarge:
            kind = RestErrorKind::TooLarge;
            break;
        case HttpError::Cancelled:
            kind = RestErrorKind::Cancelled;
            break;
        case HttpError::Resolve:
        case HttpError::Network:
        // None lands here when a result is not ok yet names no cause, so the caller still gets a
        // definite kind.
        case HttpError::None:
            kind = RestErrorKind::Network;
            break;
    }
    // The status is kept because RestError::absent() needs it: kind Status with 404 counts as
    // absent, while 500 does not.
    return RestError{kind, result.status, {}, result.errorText.empty() ? "HTTP failure" : result.errorText};
}

// Leaves status at 0 because a record error knows nothing of the transfer. Get fills in the HTTP
// status afterwards, and Put replaces the kind with Encode.
RestError FromRecord(const RecordError& error) {
    RestErrorKind kind = RestErrorKind::Malformed;
    switch (error.kind) {
        case RecordErrorKind::Malformed:
        case RecordErrorKind::NotAnObject:
            kind = RestErrorKind::Malformed;
            break;
        case RecordErrorKind::Absent:
            kind = RestErrorKind::Absent;
            break;
        case RecordErrorKind::MissingField:
            kind = RestErrorKind::MissingField;
            break;
        case RecordErrorKind::WrongType:
        case RecordErrorKind::OutOfRange:
        case RecordErrorKind::BadText:
            kind = RestErrorKind::WrongType;
            break;
        case RecordErrorKind::NotFinite:
            kind = RestErrorKind::Encode;
            break;
    }
    return RestError{kind, 0, error.field, error.message};
}

void LogUncaught(const char* method, const std::string& url, const RestError& error) {
    Log::Warning(Str("REST ", method, " ", Http::HostAndPath(url), " failed: ", error.message));
}

}  // namespace rest_detail

// --- the module -----------------------------------------------------------------------------------

namespace {

// Calls made while no world ran (main thread only). Their Catch cannot run inside the call, so
// the first frame of the next world delivers them.
struct Orphan {
    RestOwner owner;
    NetModule::Completion complete;
};
std::vector<Orphan>& Orphans() {
    // One list for the whole process, since these calls have no world or module to hold them.
    static std::vector<Orphan> orphans;
    return orphans;
}

constexpr const char* kNoWorld = "no running world when the call was made; not sent";

}  // namespace

NetModule::NetModule(World& world) : world_(world), inbox_(std::make_shared<Inbox>()) {}

NetModule::~NetModule() = default;

std::function<void(HttpResult)> NetModule::Track(const RestOwner& owner, Completion complete) {
    // Ids are not reused within a module, so a late result cannot be matched to a newer call.
    uint64_t id = nextId_++;
    calls_[id] = Call{owner, world_.clock().frameCount, std::move(complete)};
    // Only the result crosses threads; the continuations stay here, on the main thread.
    std::weak_ptr<Inbox> inbox = inbox_;
    // The weak pointer lets a transfer outlive its world: once the module and its inbox are gone,
    // lock() fails and the result is dropped.
    return [inbox, id](HttpResult result) {
        if (auto in = inbox.lock()) {
            std::lock_guard<std::mutex> lock(in->mutex);
            in->done.emplace_back(id, std::move(result));
        }
    };
}

void NetModule::Update() {
    if (!Orphans().empty()) {
        std::vector<Orphan> orphans;
        // Swapped out first, so a completion that adds another orphan does not disturb this loop.
        orphans.swap(Orphans());
        // One result serves all orphans. Those from IssueFailed ignore it and report the error
        // they captured.
        HttpResult failed;
        failed.error = HttpError::InvalidRequest;
        failed.errorText = kNoWorld;
        for (auto& orphan : orphans) {
            // A null life means the call had no owner, so it is delivered; only a destroyed owner
            // drops it.
            if (orphan.owner.life && !orphan.owner.life->alive) continue;
            World::SafeCall(orphan.owner.object, "REST continuation", [&] { orphan.complete(failed); });
        }
    }
    std::vector<std::pair<uint64_t, HttpResult>> ready;
    // Results held back earlier go ahead of new arrivals, and waiting_ is left empty to collect
    // this pass's holdbacks.
    ready.swap(waiting_);
    {
        // The lock must end before completions run: one may issue a call that is refused at once,
        // and its callback locks this same mutex.
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        for (auto& item : inbox_->done) ready.push_back(std::move(item));
        inbox_->done.clear();
    }
    const int64_t frame = world_.clock().frameCount;
    for (auto& [id, result] : ready) {
        auto it = calls_.find(id);
        // A second result for an id already delivered finds no call and is ignored.
        if (it == calls_.end()) continue;
        // A call issued in frame 10 and answered in frame 10 is held; the Update of frame 11
        // delivers it.
        if (it->second.issuedFrame >= frame) {
            // Answered within the frame that asked: the continuation waits for a later one.
            waiting_.emplace_back(id, std::move(result));
            continue;
        }
        Call call = std::move(it->second);
        // Erased before the completion runs, so pendingCount() no longer includes this call while
        // its continuation executes.
        calls_.erase(it);
        if (call.owner.life && !call.owner.life->alive) continue;
        World::SafeCall(call.owner.object, "REST continuation", [&] { call.complete(result); });
    }
}

namespace {

// The constant exists for its initialiser, which registers the factory during static
// initialisation.
const bool kRegistered = [] {
    RegisterModuleFactory("net", [](World& world) { return std::make_unique<NetModule>(world); });
    return true;
}();

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: tolower on a negative char is undefined behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return SameName(h.first, name); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Headers carry credentials: they travel only encrypted, or to this machine.
bool SafeForHeaders(const std::string& url) {
    std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return true;
    if (lower.rfind("http://", 0) != 0) return false;
    std::string hostPort = Http::HostAndPath(lower);
    hostPort = hostPort.substr(0, hostPort.find('/'));
    std::string host;
    if (!hostPort.empty() && hostPort[0] == '[') {
        // "[::1]:8080" gives "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host
        // is empty, which matches nothing below.
        host = hostPort.substr(0, hostPort.find(']') + 1);
    } else {
        host = hostPort.substr(0, hostPort.find(':'));
    }
    bool ipv4Loopback = host.rfind("127.", 0) == 0 && std::count(host.begin(), host.end(), '.') == 3 &&
                        host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host == "[::1]" || ipv4Loopback;
}

}  // namespace

// --- the client -----------------------------------------------------------------------------------

bool RestClient::SetHeader(const std::string& name, const std::string& value) {
    auto bad = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    // A line break would end the header early and a colon would end its name, so either could
    // change what is sent.
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos) {
        Log::Warning(
            Str("REST: header '", bad(name) ? std::string("?") : name, "' refused: invalid characters"));
        return false;
    }
    // Removing before adding keeps one entry per name whatever its case; setting "accept" replaces
    // "Accept".
    headers_.erase(std::remove_if(headers_.begin(), headers_.end(),
                                  [&](const auto& h) { return SameName(h.first, name); }),
                   headers_.end());
    if (!value.empty()) headers_.emplace_back(name, value);
    return true;
}

void RestClient::Issue(HttpMethod method, const std::string& url, std::string body, const RestOwner& owner,
                       NetModule::Completion complete) {
    World* world = World::Current();
    NetModule* module = world ? world->GetModule<NetModule>() : nullptr;
    if (!module) {
        Log::Error(Str("REST ", HttpMethodName(method), " ", Http::HostAndPath(url), ": ", kNoWorld));
        Orphans().push_back({owner, std::move(complete)});
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = headers_;
    // Defaults go into the request's copy, not headers_, so they neither override the caller's
    // choice nor trigger the URL check below.
    if (!HasHeader(request.headers, "Accept")) request.headers.emplace_back("Accept", "application/json");
    if (method == HttpMethod::Put && !HasHeader(request.headers, "Content-Type"))
        request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    request.timeoutMs = timeoutMs;
    request.connectTimeoutMs = connectTimeoutMs;
    request.maxBodyBytes = maxBodyBytes;

    // Tracked before the URL check so that a refusal travels through the inbox like a real answer
    // and never completes inside this call.
    auto done = module->Track(owner, std::move(complete));
    if (!headers_.empty() && !SafeForHeaders(url)) {
        HttpResult refused;
        refused.error = HttpError::InvalidRequest;
        refused.errorText = "request headers are sent only over https or to this machine; not sent";
        done(std::move(refused));
        return;
    }
    // An injected client wins; otherwise the shared one is looked up anew for each request.
    std::shared_ptr<HttpClient> client = client_ ? client_ : Http::Client();
    client->Start(std::move(request), std::move(done));
}

void RestClient::IssueFailed(const RestOwner& owner, NetModule::Completion complete) {
    World* world = World::Current();
    NetModule* module = world ? world->GetModule<NetModule>() : nullptr;
    if (!module) {
        Orphans().push_back({owner, std::move(complete)});
        return;
    }
    // The empty result only triggers delivery on a later frame; the completions passed here carry
    // their own error and do not read it.
    module->Track(owner, std::move(complete))(HttpResult{});
}

}  // namespace engine
