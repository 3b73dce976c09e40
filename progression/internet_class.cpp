/*
 * Decides whether the game is online: the device must report a network, then a probe page must
 * answer. Online and hasConnection block the caller and draw on a waiting time shared by the whole
 * frame, while StartProbe delivers its answer through a callback. A function installed with
 * SetProbe takes the place of the page request on both routes.
 */
#include "progression/internet_class.h"

#include <chrono>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/net/http.h"

using namespace engine;

namespace {

std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}

// The time the probes of the current frame have waited.
struct FrameBudget {
    // The world is compared as well as the frame, because a new world can reach a frame number
    // that the previous one already used.
    const World* world = nullptr;
    int64_t frame = -1;
    std::chrono::steady_clock::duration spent{};
};

FrameBudget& Budget() {
    static FrameBudget budget;
    return budget;
}

bool DeviceHasNetwork() {
    return Device::internetReachability() != NetworkReachability::NotReachable;
}

}  // namespace

int InternetClass::TimeoutMs() {
    const int ms = Settings::Get().Int("connectivityProbeTimeoutMs", kDefaultTimeoutMs);
    return ms > 0 ? ms : kDefaultTimeoutMs;
}

bool InternetClass::Answered(const HttpResult& result) {
    // 204 passes; 299, a redirect such as 301 and any transport error do not.
    return result.error == HttpError::None && result.status >= 200 && result.status <= 298;
}

std::string InternetClass::ProbeText(const std::string& resource, int timeoutMs) {
    HttpResult result = Http::Get(resource, timeoutMs);
    if (!Answered(result)) return {};
    std::string text = result.body.substr(0, kProbeLength);
    // Padding keeps an empty body apart from a failure: it gives 80 NUL characters, which
    // hasConnection sees as not empty.
    text.resize(kProbeLength, '\0');
    return text;
}

std::string InternetClass::GetHtmlFromUri(const std::string& resource) {
    return ProbeText(resource, TimeoutMs());
}

bool InternetClass::hasConnection() {
    if (auto& probe = Probe()) return probe();
    World* world = World::Current();
    // Without a world there is no frame to share, so the request gets the whole time-out.
    if (!world) return !GetHtmlFromUri(Settings::Get().String("connectivityProbeUrl")).empty();

    FrameBudget& budget = Budget();
    const int64_t frame = world->clock().frameCount;
    if (budget.world != world || budget.frame != frame) budget = FrameBudget{world, frame, {}};
    const auto limit = std::chrono::milliseconds(TimeoutMs());
    // With a limit of 5000 ms and 3200 ms already spent, this probe may wait 1800 ms. The cast
    // cuts fractions, so less than 1 ms left counts as none.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - budget.spent);
    if (left.count() <= 0) return false;
    const auto start = std::chrono::steady_clock::now();
    const bool online =
        !ProbeText(Settings::Get().String("connectivityProbeUrl"), static_cast<int>(left.count())).empty();
    // Failed probes are charged too; they are the ones that tend to use up the time.
    budget.spent += std::chrono::steady_clock::now() - start;
    return online;
}

bool InternetClass::Online() {
    return DeviceHasNetwork() && hasConnection();
}

void InternetClass::StartProbe(std::function<void(bool)> done, const RestOwner& owner) {
    World* world = World::Current();
    NetModule* net = world ? world->GetModule<NetModule>() : nullptr;
    if (!net) {
        // Here done runs before StartProbe returns, so callers must be ready for that.
        if (done) done(Online());
        return;
    }
    if (!DeviceHasNetwork() || Probe()) {
        const bool online = DeviceHasNetwork() && Probe() && Probe()();
        // The answer is already known; the empty HttpResult just sends it through the tracked
        // callback, which keeps the owner check and the later frame.
        net->Track(owner, [done, online](const HttpResult&) {
            if (done) done(online);
        })(HttpResult{});
        return;
    }
    HttpRequest request;
    request.url = Settings::Get().String("connectivityProbeUrl");
    request.timeoutMs = TimeoutMs();
    // This request does not block, so it neither reads nor charges the frame budget.
    Http::Client()->Start(std::move(request), net->Track(owner, [done](const HttpResult& result) {
        if (done) done(Answered(result));
    }));
}

void InternetClass::SetProbe(std::function<bool()> probe) {
    Probe() = std::move(probe);
}
