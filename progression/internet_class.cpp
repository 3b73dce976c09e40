#include "progression/internet_class.h"

#include "engine/app/settings.h"
#include "engine/device/device.h"
#include "engine/net/http.h"

using namespace engine;

namespace {
std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}
}  // namespace

int InternetClass::TimeoutMs() {
    const int ms = Settings::Get().Int("connectivityProbeTimeoutMs", kDefaultTimeoutMs);
    return ms > 0 ? ms : kDefaultTimeoutMs;
}

std::string InternetClass::GetHtmlFromUri(const std::string& resource) {
    HttpResult result = Http::Get(resource, TimeoutMs());
    if (result.error != HttpError::None || result.status < 200 || result.status > 298) return {};
    std::string text = result.body.substr(0, kProbeLength);
    text.resize(kProbeLength, '\0');
    return text;
}

bool InternetClass::hasConnection() {
    if (auto& probe = Probe()) return probe();
    return !GetHtmlFromUri(Settings::Get().String("connectivityProbeUrl")).empty();
}

bool InternetClass::Online() {
    return Device::internetReachability() != NetworkReachability::NotReachable && hasConnection();
}

void InternetClass::SetProbe(std::function<bool()> probe) {
    Probe() = std::move(probe);
}
