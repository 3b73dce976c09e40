// The animal store on the software rasteriser (SDL's offscreen driver, Mesa llvmpipe) at 1280 x 720
// in the real gameplay scene.
// BM_StoreOpen: from the press of the store button to the first frame that shows the window, with
// every species list built once in that step (66 card models), as a player's first opening after
// visiting each tab would need. Goal: under 100 ms. Counter: open_ms (median of the openings).
// BM_StoreFrame: a frame with the store open on the farm tab (its cards, the three herd previews).
// Goal: median under 8 ms. Counters: median_ms, p99_ms, draw_calls, triangles.
// Each frame is finished (a pixel read back) before the clock stops.
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench_store
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/window/gl_window.h"
#include "tests/support/test_world.h"
#include "ui/animal_store.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

double FinishFrame(testing::TestWorld& tw, GlWindow& window) {
    const auto t0 = std::chrono::steady_clock::now();
    tw.Step();
    std::vector<uint8_t> px;
    window.device().ReadPixels(0, 0, 1, 1, px);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_StoreOpen(benchmark::State& state) {
    auto window = bench::OpenWindow(state);
    if (!window) return;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        {
            testing::TestWorld tw{kFrame};
            PlayerPrefs::SetInt("MaxLevel_TB", 6);
            PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
            tw.world().LoadSceneNow("TB_Gameplay");
            for (int i = 0; i < 30; ++i) tw.Step();
            GUIManager* gui = GUIManager::Instance();
            if (!gui) {
                state.SkipWithError("the gameplay scene has no screen manager");
                return;
            }
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            gui->OpenAnimalStore();
            // Every list wakes in this step, so all 66 card models are built.
            for (auto& list : gui->selectCharacters) list->gameObject()->SetActive(true);
            for (size_t i = 1; i < gui->selectCharacters.size(); ++i)
                gui->selectCharacters[i]->gameObject()->SetActive(false);
            FinishFrame(tw, *window);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            state.PauseTiming();
            size_t cards = 0;
            for (auto& list : gui->selectCharacters) cards += list->uiCharacters.size();
            state.counters["cards"] = static_cast<double>(cards);
        }
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["open_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StoreFrame(benchmark::State& state) {
    auto window = bench::OpenWindow(state);
    if (!window) return;
    std::vector<double> ms;
    {
        testing::TestWorld tw{kFrame};
        PlayerPrefs::SetInt("MaxLevel_TB", 6);
        PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
        tw.world().LoadSceneNow("TB_Gameplay");
        GUIManager* gui = GUIManager::Instance();
        if (!gui) {
            state.SkipWithError("the gameplay scene has no screen manager");
            return;
        }
        gui->OpenAnimalStore();
        for (int i = 0; i < 60; ++i) tw.Step();
        for (auto _ : state) ms.push_back(FinishFrame(tw, *window));
        state.counters["draw_calls"] = window->device().stats().drawCalls;
        state.counters["triangles"] = window->device().stats().triangles;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
