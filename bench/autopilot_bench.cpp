// The autopilot plays Level_3 of the shipped game in the real gameplay scene with a herd of 20, at
// 60 frames per second of game time. Counters: "speedup" (game seconds per real second; the goal
// is at least 200), "slowest_frame_ms", and "allocs_per_frame" in the steady state (the frames
// after the first second of the run, counted by a global operator new).
// The second benchmark plays the endless level for 10 game minutes with a herd of 20: the same
// counters, "rss_1min_mb" and "rss_10min_mb" (resident memory after 1 and 10 game minutes),
// "herd_left" and "runs_lost" (the herd may be lost and the game go on from the menu).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "apps/autopilot/autopilot.h"
#include "bench/herd_run.h"
#include "engine/storage/player_prefs.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_AutopilotLevel3Herd20(benchmark::State& state) {
    double gameSeconds = 0, realSeconds = 0, slowest = 0;
    long long steadyFrames = 0, steadyAllocs = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TestWorld tw{kFrame};
        LevelManager* level = bench::StartHerdOf20(tw, false);
        if (!level) {
            state.SkipWithError("the gameplay scene has no level manager");
            return;
        }
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (Autopilot::Report().result == "running" && frames < 60 * 600) {
            const long long before = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = std::chrono::steady_clock::now();
            tw.Step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++frames;
            if (frames > 120) {
                slowest = std::max(slowest, ms);
                ++steadyFrames;
                steadyAllocs += g_allocations.load(std::memory_order_relaxed) - before;
            }
        }
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * kFrame;
        won += Autopilot::Report().result == "won";
        state.counters["herd_left"] = Autopilot::Report().herd;
        state.counters["level"] = Autopilot::Report().level;
    }
    state.counters["speedup"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
    state.counters["won"] = won;
}
BENCHMARK(BM_AutopilotLevel3Herd20)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory in MB, from the kernel's account of this process.
double ResidentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

void BM_AutopilotEndlessHerd20(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        testing::TestWorld tw{kFrame};
        LevelManager* level = bench::StartHerdOf20(tw, true);
        if (!level) {
            state.SkipWithError("the gameplay scene did not start the endless level");
            return;
        }
        state.ResumeTiming();

        constexpr int kFrames = 60 * 600;
        const auto start = std::chrono::steady_clock::now();
        double slowest = 0;
        long long steadyAllocs = 0, steadyFrames = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            const long long before = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = std::chrono::steady_clock::now();
            tw.Step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (frame > 120) {
                slowest = std::max(slowest, ms);
                ++steadyFrames;
                steadyAllocs += g_allocations.load(std::memory_order_relaxed) - before;
            }
            if (frame == 60 * 60) state.counters["rss_1min_mb"] = ResidentMegabytes();
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["rss_10min_mb"] = ResidentMegabytes();
        state.counters["speedup"] = real > 0 ? kFrames * kFrame / real : 0;
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["allocs_per_frame"] =
            steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
        state.counters["herd_left"] = Autopilot::Report().herd;
        state.counters["runs_lost"] = Autopilot::Report().runsLost;
    }
}
BENCHMARK(BM_AutopilotEndlessHerd20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
