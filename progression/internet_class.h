#pragma once
// InternetClass, the connectivity probe: a blocking GET of the probe page (the
// "connectivityProbeUrl" setting, by default the game's own cloud server) within a bounded
// time-out ("connectivityProbeTimeoutMs", 5000 by default; DNS and connecting count inside it).
// Redirects are not followed and every failure counts as offline.

#include <functional>
#include <string>

class InternetClass {
public:
    static constexpr int kProbeLength = 80;
    static constexpr int kDefaultTimeoutMs = 5000;

    // True when the probe page answered with a status from 200 to 298, an empty body included.
    // Blocks the caller for at most the time-out.
    static bool hasConnection();
    // The probe text of `resource`: "" without a usable answer; otherwise exactly 80 characters,
    // the start of the body followed by NUL characters.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The combined test every online step makes: the device reports a network, then the probe
    // passes. No request goes out without a network.
    static bool Online();

    static int TimeoutMs();
    // Tests install an answer in place of the probe; null removes it.
    static void SetProbe(std::function<bool()> probe);
};
