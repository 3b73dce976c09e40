#pragma once
// InternetClass, the connectivity probe: a blocking GET of the probe page (the
// "connectivityProbeUrl" setting, by default the game's own cloud server) within a bounded
// time-out ("connectivityProbeTimeoutMs", 5000 by default; DNS and connecting count inside it).
// Redirects are not followed and every failure counts as offline.
//
// The probes of one frame share one time-out: once a frame has waited that long, a further probe
// in the same frame answers offline without a request, so no frame is held longer than the
// time-out. Where the answer is not needed in the same frame (the saved flag at a level start),
// StartProbe runs it off the main thread instead.

#include <functional>
#include <string>

#include "engine/net/rest_client.h"

class InternetClass {
public:
    static constexpr int kProbeLength = 80;
    static constexpr int kDefaultTimeoutMs = 5000;

    // True when the probe page answered with a status from 200 to 298, an empty body included.
    // Blocks the caller for at most what is left of this frame's time-out.
    static bool hasConnection();
    // The probe text of `resource`: "" without a usable answer; otherwise exactly 80 characters,
    // the start of the body followed by NUL characters. Blocks for at most the time-out.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The combined test every online step makes: the device reports a network, then the probe
    // passes. No request goes out without a network.
    static bool Online();
    // The combined test without blocking: `done` runs on the main thread on a later frame (without a
    // network: no request, and still a later frame). Never once `owner` is destroyed. Without a
    // running world it runs the blocking test at once.
    static void StartProbe(std::function<void(bool online)> done, const engine::RestOwner& owner = {});

    static int TimeoutMs();
    // Tests install an answer in place of the probe; null removes it.
    static void SetProbe(std::function<bool()> probe);

private:
    static std::string ProbeText(const std::string& resource, int timeoutMs);
    static bool Answered(const engine::HttpResult& result);
};
