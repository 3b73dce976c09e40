// The autopilot plays Level_3 of the shipped game in the real gameplay scene with a herd of 20, at
// 60 frames per second of game time. Counters: "speedup" (game seconds per real second; the goal
// is at least 200), "slowest_frame_ms", and "allocs_per_frame" in the steady state (the frames
// after the first second of the run, counted by a global operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "apps/autopilot/autopilot.h"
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
        PlayerPrefs::SetInt("Level", 3);
        tw.world().LoadSceneNow("TB_Gameplay");
        LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
        if (!level) {
            state.SkipWithError("the gameplay scene has no level manager");
            return;
        }
        level->PlayersToInstantiate = 20;
        level->MaxSwarm = std::max(level->MaxSwarm, 20);
        Autopilot::Install(tw.world());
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

}  // namespace

BENCHMARK_MAIN();
