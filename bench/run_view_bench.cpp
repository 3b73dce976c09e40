// A frame of a run as the player sees it, on the software rasteriser (SDL's offscreen driver, Mesa
// llvmpipe) at 1280 x 720: the real gameplay scene on level 3 played by the autopilot with a herd of
// 20, 40 clusters in view (the level's own plus copies set out behind the road), the HUD, and 10
// live effects (glows, smoke and the herd's own puffs) besides the scrolling background and the
// shadows. Goal: median at most 8 ms, p99 at most 12 ms. Counters: median_ms, p99_ms, draw_calls
// and triangles of the last frame. Each frame is finished (a pixel read back) before the clock stops.
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench_run_view
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "apps/autopilot/autopilot.h"
#include "bench/bench_window.h"
#include "bench/herd_run.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/window/gl_window.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_RunFrameHerd20(benchmark::State& state) {
    auto window = bench::OpenWindow(state);
    if (!window) return;
    std::vector<double> ms;
    {
        testing::TestWorld tw{kFrame};
        LevelManager* level = bench::StartHerdOf20(tw, false);
        if (!level) {
            state.SkipWithError("the gameplay scene has no level manager");
            return;
        }
        tw.RunFor(6);  // Play, the countdown, the run under way
        // Clusters of the level set out in rows behind the road, so that 40 are in view.
        std::vector<GameObject*> templates;
        for (int i = 1; i <= 40; ++i)
            if (auto* t =
                    Resources::Load<GameObject>("Levels/Level_3_Clusters/TB_LV3_Cluster" + std::to_string(i)))
                templates.push_back(t);
        int clusters = 0;
        for (size_t i = 0; !templates.empty() && clusters < 34; ++i) {
            GameObject* t = templates[i % templates.size()];
            GameObject* copy = Instantiate(t,
                                           Vector3(-10.0f + 12.0f * static_cast<float>(clusters % 6),
                                                   -1.0f + 1.5f * static_cast<float>(clusters / 6),
                                                   14.0f + 6.0f * static_cast<float>(clusters / 6)),
                                           Quaternion::identity());
            if (copy) ++clusters;
        }
        // Ten live effects around the herd: glows and smoke that last (the herd adds its puffs).
        const char* effects[] = {"IdleMatch0",       "IdleMatch1",   "IdleMatch2",   "IdleMatch3",
                                 "IdleMatch4",       "IdlePowerUp0", "IdlePowerUp1", "IdlePowerUp2",
                                 "SmokeTrailPlayer", "IdleMatch5"};
        for (int i = 0; i < 10; ++i)
            if (auto* t = Resources::Load<GameObject>(std::string("Effects/") + effects[i]))
                Instantiate(t, Vector3(-4.0f + 1.5f * static_cast<float>(i), 2.5f, 0),
                            Quaternion::identity());
        for (int i = 0; i < 10; ++i) tw.Step();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            tw.Step();
            std::vector<uint8_t> px;
            window->device().ReadPixels(0, 0, 1, 1, px);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["draw_calls"] = window->device().stats().drawCalls;
        state.counters["triangles"] = window->device().stats().triangles;
        state.counters["herd"] = static_cast<double>(level->CurrentPlayableCharacters.size());
        state.counters["extra_clusters"] = clusters;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
BENCHMARK(BM_RunFrameHerd20)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
