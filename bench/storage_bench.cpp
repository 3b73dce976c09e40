// The preferences' cost per frame: a headless frame of an empty world whose file-backed store
// gets one changed value every frame (the jump counter), against the same frame without a change.
// Each frame is timed on its own; the counters give the median and the 99th percentile in ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

using namespace engine;

namespace {

void FramesWithPreferences(benchmark::State& state, bool change) {
    char pattern[] = "/tmp/tb-bench-prefs-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern;
    PlayerPrefs::SetStore(PreferenceStore::Open(dir + "/prefs.json"));
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt(Str("key", i), i);
    PlayerPrefs::Save();
    std::vector<double> ms;
    {
        World world;
        world.Frame(1.0 / 60);
        int jumps = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            if (change) PlayerPrefs::SetInt("NumberJumps", ++jumps);
            world.Frame(1.0 / 60);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    PlayerPrefs::SetStore(nullptr);
    std::filesystem::remove_all(dir);
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_FrameChangingOnePreference(benchmark::State& state) {
    FramesWithPreferences(state, true);
}
BENCHMARK(BM_FrameChangingOnePreference)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FrameWithoutAChange(benchmark::State& state) {
    FramesWithPreferences(state, false);
}
BENCHMARK(BM_FrameWithoutAChange)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
