#pragma once
// The mobile app-backend SDK as the game sees it, as a local stand-in: the dependency check, the
// default application (obtaining it starts crash reporting), push messaging and the realtime
// database binding.
//
// - The dependency check runs on a worker thread and calls its continuation there, after
//   `dependencyCheckDelayMs`, with the scripted status (Available unless a test says otherwise),
//   or with no status when the check task itself fails.
// - Push notifications (a registration token, a message with its sender) reach the subscribers
//   on the main thread on a later frame. The stand-in raises them only when a test or tool asks.
// - Crash reporting only records that it started; nothing is uploaded.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
const char* DependencyStatusName(DependencyStatus status);

struct PushToken {
    std::string token;
};
struct PushMessage {
    std::string from;
    std::string body;
};

class AppBackend {
public:
    static AppBackend& Instance();
    ~AppBackend();

    // `done` runs once, on a worker thread: the status, or nullopt when the task failed.
    using DependencyContinuation = std::function<void(std::optional<DependencyStatus>)>;
    void CheckAndFixDependenciesAsync(DependencyContinuation done);

    // Obtaining the default application starts crash reporting.
    void DefaultApp();
    bool crashReportingStarted() const { return crashReporting_; }

    // Push messaging. Handlers stay until Reset; notifications arrive on the main thread on a later
    // frame of the current world (none running: they are dropped).
    void SubscribeTokenReceived(std::function<void(const PushToken&)> handler);
    void SubscribeMessageReceived(std::function<void(const PushMessage&)> handler);
    int tokenSubscribers() const { return static_cast<int>(tokenHandlers_.size()); }
    int messageSubscribers() const { return static_cast<int>(messageHandlers_.size()); }
    void RaiseToken(const std::string& token);
    void RaiseMessage(const std::string& from, const std::string& body = "");

    // The realtime database: the address set on the default application, and its root reference
    // (the address itself in this stand-in; "" until an address is set).
    void SetDatabaseUrl(const std::string& url);
    std::string RootReference() const { return databaseUrl_; }

    // --- for tests and the playable build ---
    std::optional<DependencyStatus> scriptedStatus = DependencyStatus::Available;
    int dependencyCheckDelayMs = 20;
    int dependencyChecks() const { return checks_; }
    int defaultAppRequests() const { return defaultAppRequests_; }
    // Blocks until every started check has called its continuation.
    void WaitForChecks() { JoinWorkers(false); }
    // Ends running checks at once (a check still waiting out its delay never answers), then
    // forgets every handler and record.
    void Reset();

private:
    void JoinWorkers(bool cancel);

    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::condition_variable cancelled_;
    bool cancelling_ = false;
    int checks_ = 0;
    int defaultAppRequests_ = 0;
    bool crashReporting_ = false;
    std::string databaseUrl_;
    std::vector<std::function<void(const PushToken&)>> tokenHandlers_;
    std::vector<std::function<void(const PushMessage&)>> messageHandlers_;
    std::shared_ptr<int> generation_ =
        std::make_shared<int>(0);  // notifications of an older Reset are dropped
};

}  // namespace engine
