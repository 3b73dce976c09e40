#pragma once
// InternetClass, the connectivity probe.
// Shell: without a probe installed it answers false and sends nothing; the real probe (a
// blocking GET of the probe page with a 5000 ms time-out) belongs to the progression subsystem.

#include <functional>

class InternetClass {
public:
    static bool hasConnection();
    // Tests (and the real probe, once built) install the answer; null removes it.
    static void SetProbe(std::function<bool()> probe);
};
