#pragma once
// StackSQLAPPS1: the window stack, a priority table of popup windows, in "stackwin.sqlite".
// The table ships read-only with the assets; every operation works on a copy in the data
// folder, made on first use and kept from then on, so availability changes last across runs.
// Each operation opens its own connection (read-write, never create) and closes it before it
// returns; tags and numbers reach SQLite only as bound parameters.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"

class StackSQLAPPS1 : public engine::Component {
public:
    static constexpr const char* kFileName = "stackwin.sqlite";

    void Start() override {}
    void Update() override {}

    static void NoAvailable(const std::string& windowTag);
    static void YesAvailable(const std::string& windowTag);
    static int32_t getOnce(const std::string& nameTag);
    static int32_t getPrioridad(const std::string& nameTag);
    // 1 when a window of priority `prio` has the sub-priority after `subprio`, else 0.
    static int32_t confirmNext(int32_t prio, int32_t subprio);

    // The working copy's path (data folder + "/stackwin.sqlite").
    static std::string WorkingCopyPath();

private:
    // Makes sure the working copy exists, copying the shipped table when it does not.
    static std::string openConnection();
};

// Every failure of an operation (no shipped table, a broken working copy, a value that is not
// a 32-bit integer) reaches the caller as this.
class StackWinError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
