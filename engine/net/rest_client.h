#pragma once
// The REST client: GET of a JSON record into a typed record, PUT of a record as JSON. Each call
// returns a RestPromise; its continuations run on the main thread on a later frame (from the net
// module's Update step), never inside the call, and never once the owner given at the call has
// been destroyed. The transfer runs off the main thread. Exactly one of Then and Catch runs.
//
//     rest.Get<UserRecord>(url, this)
//         .Then([this](const UserRecord& user) { ... })
//         .Catch([this](const RestError& error) { ... });
//
// A failed call without a Catch is logged as a warning with the host and path only: no query,
// no headers, no body.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/net/json_record.h"

namespace engine {

enum class RestErrorKind {
    InvalidRequest,  // bad URL or header; or no world when the call was made
    Network,         // DNS or another transport failure
    Refused,
    Timeout,
    Closed,    // the server hung up without a complete answer
    Protocol,  // the server answered, but not in HTTP
    Redirect,  // 3xx: not followed
    Status,    // another non-2xx status
    TooLarge,
    EmptyBody,
    Absent,     // the body is JSON null: nothing stored at this path
    Malformed,  // the body is not JSON, or not a JSON object
    WrongType,  // a field of the wrong JSON type or out of range
    MissingField,
    Encode,  // PUT: the record could not be written as JSON (NaN, a NUL in a text); nothing was sent
    Cancelled,
};

struct RestError {
    RestErrorKind kind = RestErrorKind::Network;
    int status = 0;     // the HTTP status when one arrived
    std::string field;  // for WrongType, MissingField and Encode
    std::string message;

    // Nothing stored at the path: a JSON null answer or a 404.
    bool absent() const {
        return kind == RestErrorKind::Absent || (kind == RestErrorKind::Status && status == 404);
    }
};

namespace rest_detail {

template <typename T>
struct State {
    std::function<void(const T&)> then;
    std::function<void(const RestError&)> caught;
};
template <>
struct State<void> {
    std::function<void()> then;
    std::function<void(const RestError&)> caught;
};

RestError FromHttp(const HttpResult& result);
RestError FromRecord(const RecordError& error);
void LogUncaught(const char* method, const std::string& url, const RestError& error);

}  // namespace rest_detail

// Whose continuations these are: a component or object (raw pointer or Ref), or none. The
// continuations of a call whose owner has been destroyed are dropped.
struct RestOwner {
    RestOwner() = default;
    RestOwner(const Object* object) : life(object ? object->lifetime() : nullptr), object(object) {}
    template <typename T>
    RestOwner(const Ref<T>& ref) : life(ref.lifetime()), object(ref.raw()) {}

    std::shared_ptr<Lifetime> life;
    const Object* object = nullptr;
};

template <typename T>
class RestPromise {
public:
    using Success = decltype(rest_detail::State<T>::then);

    explicit RestPromise(std::shared_ptr<rest_detail::State<T>> state) : state_(std::move(state)) {}

    RestPromise& Then(Success fn) {
        state_->then = std::move(fn);
        return *this;
    }
    RestPromise& Catch(std::function<void(const RestError&)> fn) {
        state_->caught = std::move(fn);
        return *this;
    }

private:
    std::shared_ptr<rest_detail::State<T>> state_;
};

// Holds the calls in flight of one world and delivers their answers in its Update step.
class NetModule : public WorldModule {
public:
    using Completion = std::function<void(const HttpResult&)>;

    explicit NetModule(World& world);
    ~NetModule() override;

    ModulePlace Place() const override { return ModulePlace::Net; }
    void Update() override;

    // Registers a call; returns the callback that reports its transfer's result (from any thread).
    std::function<void(HttpResult)> Track(const RestOwner& owner, Completion complete);
    size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        RestOwner owner;
        int64_t issuedFrame = 0;
        Completion complete;
    };
    struct Inbox {
        std::mutex mutex;
        std::vector<std::pair<uint64_t, HttpResult>> done;
    };

    World& world_;
    std::shared_ptr<Inbox> inbox_;
    std::map<uint64_t, Call> calls_;
    std::vector<std::pair<uint64_t, HttpResult>> waiting_;  // finished within their own frame
    uint64_t nextId_ = 1;
};

class RestClient {
public:
    // Uses Http::Client() at each call (so a double set there is used).
    RestClient() = default;
    explicit RestClient(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

    // Sent with every request (e.g. a credential). An empty value removes the header. A name or
    // value with a line break is refused (false). While any header is set, requests go only to
    // https URLs or to loopback; others fail with InvalidRequest without being sent.
    bool SetHeader(const std::string& name, const std::string& value);
    void ClearHeaders() { headers_.clear(); }

    int timeoutMs = 15000;
    int connectTimeoutMs = 5000;
    size_t maxBodyBytes = 1 << 20;

    // GET of a record. Failures: transport, non-2xx status, an empty body, JSON null (absent),
    // malformed JSON, a missing field or a field of the wrong type.
    template <JsonRecord T>
    RestPromise<T> Get(const std::string& url, const RestOwner& owner = {}) {
        auto state = std::make_shared<rest_detail::State<T>>();
        Issue(HttpMethod::Get, url, {}, owner, [state, url](const HttpResult& result) {
            RestError error;
            T record{};
            bool ok = false;
            if (result.ok && result.body.find_first_not_of(" \t\r\n") == std::string::npos) {
                error = RestError{RestErrorKind::EmptyBody, result.status, {}, "empty body"};
            } else if (result.ok) {
                RecordError recordError;
                ok = RecordFromJson(result.body, record, &recordError);
                if (!ok) {
                    error = rest_detail::FromRecord(recordError);
                    error.status = result.status;
                }
            } else {
                error = rest_detail::FromHttp(result);
            }
            Deliver(*state, ok, record, error, "GET", url);
        });
        return RestPromise<T>(state);
    }

    // PUT of a record's JSON, written now (later changes to the record are not sent).
    // Content-Type: application/json. Success is any 2xx answer; its body is not examined.
    template <JsonRecord T>
    RestPromise<void> Put(const std::string& url, const T& record, const RestOwner& owner = {}) {
        auto state = std::make_shared<rest_detail::State<void>>();
        std::string body;
        RecordError encodeError;
        if (!RecordToJson(record, body, &encodeError)) {
            RestError error = rest_detail::FromRecord(encodeError);
            error.kind = RestErrorKind::Encode;
            IssueFailed(owner, [state, error, url](const HttpResult&) {
                Deliver(*state, false, 0, error, "PUT", url);
            });
        } else {
            Issue(HttpMethod::Put, url, std::move(body), owner, [state, url](const HttpResult& result) {
                RestError error;
                if (!result.ok) error = rest_detail::FromHttp(result);
                Deliver(*state, result.ok, 0, error, "PUT", url);
            });
        }
        return RestPromise<void>(state);
    }

    // A call refused before anything is sent (by the caller's own checks): its Catch runs with
    // `error` on a later frame, as a failed transfer's would.
    template <typename T>
    RestPromise<T> Fail(RestError error, const std::string& url, const RestOwner& owner = {}) {
        auto state = std::make_shared<rest_detail::State<T>>();
        IssueFailed(owner, [state, error, url](const HttpResult&) {
            if constexpr (std::is_void_v<T>)
                Deliver(*state, false, 0, error, "call", url);
            else
                Deliver(*state, false, T{}, error, "call", url);
        });
        return RestPromise<T>(state);
    }

private:
    void Issue(HttpMethod method, const std::string& url, std::string body, const RestOwner& owner,
               NetModule::Completion complete);
    // A call that fails before anything is sent: its Catch still runs on a later frame.
    void IssueFailed(const RestOwner& owner, NetModule::Completion complete);

    template <typename S, typename V>
    static void Deliver(S& state, bool ok, const V& value, const RestError& error, const char* method,
                        const std::string& url) {
        if (ok) {
            if (!state.then) return;
            if constexpr (std::is_same_v<S, rest_detail::State<void>>)
                state.then();
            else
                state.then(value);
        } else if (state.caught) {
            state.caught(error);
        } else {
            rest_detail::LogUncaught(method, url, error);
        }
    }

    std::shared_ptr<HttpClient> client_;
    std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace engine
