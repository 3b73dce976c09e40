/*
 * Simulates a mobile app backend with two separate delivery paths. Dependency checks each get a
 * worker thread that sleeps on a condition variable and then calls its continuation there, while
 * push notifications go through the current world's NetModule to the subscribed handlers. Only the
 * worker list and the cancel flag are guarded by the mutex; the remaining state is meant for the
 * main thread. Reset joins the workers before it clears anything and replaces the generation
 * token, which disarms notifications still queued.
 */
#include "engine/services/app_backend.h"

#include <algorithm>
#include <chrono>

#include "engine/core/world.h"
#include "engine/net/rest_client.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

// Runs `deliver` on the main thread in a later frame of the current world.
void OnMainThreadLater(std::function<void()> deliver) {
    World* world = World::Current();
    // Without a world or its NetModule there is no frame to deliver in, so the callback is
    // dropped.
    NetModule* net = world ? world->GetModule<NetModule>() : nullptr;
    if (!net) return;
    net->Track({}, [deliver = std::move(deliver)](const HttpResult&) { deliver(); })(HttpResult{});
}

}  // namespace

AppBackend& AppBackend::Instance() {
    static AppBackend backend;
    return backend;
}

AppBackend::~AppBackend() {
    // A std::thread that is still joinable when destroyed terminates the program, and the workers
    // use this object's mutex and condition variable.
    JoinWorkers(true);
}

void AppBackend::CheckAndFixDependenciesAsync(DependencyContinuation done) {
    ++checks_;
    // Status and delay are copied on the calling thread, so changing the public fields afterwards
    // does not affect a check already started and the worker never reads them.
    const auto status = scriptedStatus;
    const int delayMs = dependencyCheckDelayMs;
    std::lock_guard<std::mutex> lock(workersMutex_);
    workers_.emplace_back([this, done = std::move(done), status, delayMs] {
        {
            std::unique_lock<std::mutex> wait(workersMutex_);
            // The wait releases the mutex while it sleeps and returns the predicate's value: true
            // means cancelled, so the continuation is skipped. A negative delay counts as 0.
            if (cancelled_.wait_for(wait, std::chrono::milliseconds(std::max(delayMs, 0)),
                                    [this] { return cancelling_; }))
                return;
        }
        // Called after the lock's scope has ended, so a continuation may start another check
        // without deadlocking on the mutex.
        if (done) done(status);
    });
}

void AppBackend::DefaultApp() {
    ++defaultAppRequests_;
    crashReporting_ = true;
}

void AppBackend::SubscribeTokenReceived(std::function<void(const PushToken&)> handler) {
    tokenHandlers_.push_back(std::move(handler));
}

void AppBackend::SubscribeMessageReceived(std::function<void(const PushMessage&)> handler) {
    messageHandlers_.push_back(std::move(handler));
}

void AppBackend::RaiseToken(const std::string& token) {
    // A weak reference, so that the queued callback does not keep the token alive. Once Reset
    // replaces the token, this one has expired and the callback returns early.
    std::weak_ptr<int> generation = generation_;
    OnMainThreadLater([this, generation, token] {
        if (generation.expired()) return;
        // A copy: a handler may subscribe another one.
        auto handlers = tokenHandlers_;
        for (auto& h : handlers) h(PushToken{token});
    });
}

void AppBackend::RaiseMessage(const std::string& from, const std::string& body) {
    std::weak_ptr<int> generation = generation_;
    OnMainThreadLater([this, generation, from, body] {
        if (generation.expired()) return;
        auto handlers = messageHandlers_;
        for (auto& h : handlers) h(PushMessage{from, body});
    });
}

void AppBackend::SetDatabaseUrl(const std::string& url) {
    databaseUrl_ = url;
}

void AppBackend::JoinWorkers(bool cancel) {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        // The threads are moved out and joined without the lock, because a sleeping worker must
        // retake the mutex to leave its wait. The flag is set under that mutex so a worker cannot
        // miss it between its test and its sleep.
        workers.swap(workers_);
        cancelling_ = cancel;
    }
    cancelled_.notify_all();
    for (auto& w : workers)
        if (w.joinable()) w.join();
    // Lowered only after the joins; otherwise a worker could wake, see false and sleep out its
    // full delay.
    std::lock_guard<std::mutex> lock(workersMutex_);
    cancelling_ = false;
}

void AppBackend::Reset() {
    JoinWorkers(true);
    checks_ = 0;
    defaultAppRequests_ = 0;
    crashReporting_ = false;
    databaseUrl_.clear();
    tokenHandlers_.clear();
    messageHandlers_.clear();
    generation_ = std::make_shared<int>(0);
    scriptedStatus = DependencyStatus::Available;
    dependencyCheckDelayMs = 20;
}

}  // namespace engine
