/*
 * Puts the process-wide services into a known state around a test and records the game events
 * raised meanwhile. The guard's constructor and destructor do nearly the same resets, so a test
 * neither inherits state nor leaves any behind.
 */
#include "tests/run/doubles/run_doubles.h"

#include "engine/device/device.h"
#include "engine/services/ads_provider.h"
#include "engine/services/analytics.h"
#include "engine/services/app_backend.h"
#include "engine/storage/player_prefs.h"
#include "progression/internet_class.h"
#include "progression/platform_games_service.h"
#include "progression/service_tools.h"

using namespace engine;

namespace run_test {

namespace {
void ResetAnalytics() {
    ServiceTools::instance.reset();
    AppBackend::Instance().Reset();
    AnalyticsSdk::Instance().Reset();
    AnalyticsLog::Clear();
}
}  // namespace

BusRecorder::BusRecorder() {
    EventRegister::HFEventStartListening<HFGameEvent>(this);
}

// Removing a listener that is not subscribed throws, and a throw out of a destructor ends the
// program, so the subscription is checked first.
BusRecorder::~BusRecorder() {
    if (HFEventManager::SubscriptionExists(typeid(HFGameEvent), this))
        EventRegister::HFEventStopListening<HFGameEvent>(this);
}

// The clock is shared with the guard, so a test can move time through clock() while the services
// read it.
ServiceGuard::ServiceGuard() : clock_(std::make_shared<FakeClock>()) {
    PlayerPrefs::SetStore(nullptr);
    Clock::SetCurrent(clock_);
    SetOnline(false, false, false);
    ResetAnalytics();
    AdsProvider::Instance().Reset();
}

ServiceGuard::~ServiceGuard() {
    PlayerPrefs::SetStore(nullptr);
    Clock::SetCurrent(nullptr);
    Device::SetReachabilityOverride(std::nullopt);
    InternetClass::SetProbe(nullptr);
    PlatformGamesService::SetLocalUser(false);
    ResetAnalytics();
    AdsProvider::Instance().Reset();
}

void ServiceGuard::SetOnline(bool reachable, bool probeAnswers, bool signedIn, const std::string& userName) {
    Device::SetReachabilityOverride(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                              : NetworkReachability::NotReachable);
    // The answer is captured by value because the probe is called after this function has
    // returned.
    InternetClass::SetProbe([probeAnswers] { return probeAnswers; });
    PlatformGamesService::SetLocalUser(signedIn, signedIn ? userName : "");
}

}  // namespace run_test
