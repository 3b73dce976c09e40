#pragma once
// ServiceTools, the persistent starter of the app-backend SDK's services (crash reports,
// analytics, push messages): once per run of the application, only with the player's consent,
// and only after the SDK reports its dependencies available.
//
// The dependency check answers on a worker thread; its continuation writes only the core's
// status and readiness flag (both atomic). The starter reads the flag every frame on the main
// thread and starts the services in the first frame after readiness.

#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/services/app_backend.h"
#include "progression/analytics_events.h"

// The SDK's dependency check and the readiness flag.
class ServiceCore : public std::enable_shared_from_this<ServiceCore> {
public:
    bool ServicesInitialized() const { return servicesInitialized.load(); }
    engine::DependencyStatus DepStatus() const {
        return static_cast<engine::DependencyStatus>(dependencyStatus.load());
    }

    // Starts the dependency check unless the core is ready. Hold the core in a shared_ptr.
    void initServices();

    std::atomic<bool> servicesInitialized{false};
    std::atomic<int> dependencyStatus{static_cast<int>(engine::DependencyStatus::UnavailableOther)};
};

class CrashReporter {
public:
    bool crashReportsInitialized = false;
    // Starts crash reporting once the services are ready.
    void init();
};

class ServiceTools : public engine::Component {
public:
    inline static engine::Ref<ServiceTools> instance;

    std::shared_ptr<AnalyticsEvents> analytics;
    std::shared_ptr<CrashReporter> crashReporter;
    std::shared_ptr<ServiceCore> serviceCore;
    bool testInUpdate = false;
    bool intiTools = false;

    static ServiceTools* Instance() { return instance.get(); }
    // The analytics front, or null (no starter, init never ran, or no consent when it ran).
    static AnalyticsEvents* Analytics();
    static CrashReporter* CrashReports();
    // A starter exists and its core reported the dependencies available.
    static bool Initialized();

    void Awake() override;
    void Start() override;
    void Update() override;

    void init();
    void OntokenReceived(const engine::PushToken& token);
    void OnMessageReceived(const engine::PushMessage& message);
};
