#pragma once
// A scripted HTTP client that never blocks: it answers at once from its script and records every
// request. Started transfers answer inside Start, so REST continuations arrive on exactly the next
// frame. Install it for the whole program with ScopedHttpClient, or hand it to a RestClient.
//
//     auto http = std::make_shared<engine::testing::RecordingHttpClient>();
//     engine::testing::ScopedHttpClient use(http);
//     http->Script("http://db/Users/UserInfo:%20Ann.json", RecordingHttpClient::Ok("{...}"));

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http.h"

namespace engine::testing {

class RecordingHttpClient : public HttpClient {
public:
    static HttpResult Ok(std::string body, int status = 200) {
        HttpResult r;
        r.ok = true;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static HttpResult Failure(HttpError error, int status = 0) {
        HttpResult r;
        r.error = error;
        r.status = status;
        r.errorText = HttpErrorName(error);
        return r;
    }

    // Answers for a URL (exact match, query included); anything else gets the fallback.
    void Script(const std::string& url, HttpResult result) {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_[url] = std::move(result);
    }
    void SetFallback(HttpResult result) {
        std::lock_guard<std::mutex> lock(mutex_);
        fallback_ = std::move(result);
    }

    HttpResult Send(const HttpRequest& request) override {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        auto it = scripts_.find(request.url);
        return it != scripts_.end() ? it->second : fallback_;
    }

    std::vector<HttpRequest> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    size_t requestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    void ClearRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, HttpResult> scripts_;
    HttpResult fallback_ = Failure(HttpError::Refused);
    std::vector<HttpRequest> requests_;
};

// Installs a client as Http::Client() for one scope, then restores the previous one.
class ScopedHttpClient {
public:
    explicit ScopedHttpClient(std::shared_ptr<HttpClient> client) : previous_(Http::Client()) {
        Http::SetClient(std::move(client));
    }
    ~ScopedHttpClient() { Http::SetClient(previous_); }
    ScopedHttpClient(const ScopedHttpClient&) = delete;
    ScopedHttpClient& operator=(const ScopedHttpClient&) = delete;

private:
    std::shared_ptr<HttpClient> previous_;
};

}  // namespace engine::testing
