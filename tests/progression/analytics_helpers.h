#pragma once
// Helpers for tests that read the analytics channels: a running service starter with analytics
// switched on, and look-ups into the events both channels logged.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "engine/services/app_backend.h"
#include "progression/service_tools.h"
#include "tests/support/test_world.h"

namespace analytics_test {

// Forgets every event and the SDK's settings; the next starter begins from scratch.
inline void ResetServices() {
    ServiceTools::instance.reset();
    engine::AppBackend::Instance().Reset();
    engine::AnalyticsSdk::Instance().Reset();
    engine::AnalyticsLog::Clear();
    engine::AppBackend::Instance().dependencyCheckDelayMs = 0;
}

// A service starter in the current scene whose services are already up (no frame runs), as they
// are once the dependency check answered and the starter's next frame started them.
inline ServiceTools* InstallReadyServices(engine::testing::TestWorld& tw) {
    engine::GameObject* go = tw.Make("ServiceTools");
    auto* tools = go->AddComponent<ServiceTools>();
    tools->serviceCore = std::make_shared<ServiceCore>();
    tools->serviceCore->servicesInitialized = true;
    tools->serviceCore->dependencyStatus = 0;
    tools->crashReporter = std::make_shared<CrashReporter>();
    tools->analytics = std::make_shared<AnalyticsEvents>();
    tools->analytics->InitializeAnalytics();
    tools->intiTools = true;
    return tools;
}

inline std::vector<engine::AnalyticsEvent> Events(engine::AnalyticsChannel channel) {
    std::vector<engine::AnalyticsEvent> out;
    for (const auto& e : engine::AnalyticsLog::events())
        if (e.channel == channel) out.push_back(e);
    return out;
}

inline std::vector<std::string> Names(engine::AnalyticsChannel channel) {
    std::vector<std::string> out;
    for (const auto& e : Events(channel)) out.push_back(e.name);
    return out;
}

inline int64_t Int(const engine::AnalyticsEvent& e, const std::string& name, int64_t fallback = -1) {
    const engine::AnalyticsValue* v = e.Find(name);
    if (!v) return fallback;
    if (const auto* i = std::get_if<int64_t>(v)) return *i;
    if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return fallback;
}

inline std::string Text(const engine::AnalyticsEvent& e, const std::string& name) {
    const engine::AnalyticsValue* v = e.Find(name);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

}  // namespace analytics_test
