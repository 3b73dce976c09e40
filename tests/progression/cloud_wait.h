#pragma once
// Steps a test world in real time until a condition holds (network answers arrive on their own
// clock), at most `seconds`.

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/test_world.h"

namespace progression_test {

inline bool WaitFor(engine::testing::TestWorld& tw, const std::function<bool()>& condition,
                    double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace progression_test
