// A headless run of the bare level with a herd of 20 at 60 frames per second of game time: the
// herd jumps as a ripple every second, takes three fruits, loses a member to a hazard and wins.
// "speedup" is game seconds simulated per second of real time (the goal: at least 200).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/storage/folders.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/input_manager.h"
#include "tests/run/bare_level.h"
#include "tests/support/test_world.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

constexpr int kHerd = 20;
constexpr double kFrame = 1.0 / 60.0;

// An asset folder holding only the project settings: the level is provided in code.
void UseCodeAssets() {
    const std::string folder = (std::filesystem::temp_directory_path() / "bench_run_assets").string();
    std::filesystem::create_directories(folder + "/settings");
    // The folder outlives the process, so without the overwrite option the copy would throw on the
    // next run.
    std::filesystem::copy_file(std::string(TB_SOURCE_DIR) + "/assets/settings/project.json",
                               folder + "/settings/project.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The folder must be set before the reload, which then picks up the copied settings.
    Folders::SetAssetFolder(folder);
    ProjectSettings::Reload();
    bare_level::UseHerdLayer();
}

// The scene builder captures this object's address, so a Run must stay where it was constructed.
// The level manager pointer is borrowed from the world and stays null until the builder has run.
struct Run {
    testing::TestWorld tw{kFrame};
    bare_level::Keep keep;
    LevelManager* lm = nullptr;

    Run() {
        // Herd and level assets are provided before the scene that uses them is loaded.
        bare_level::ProvideHerdAssets({"Rhino", "Pig", "Cow"}, keep);
        using bare_level::TrackItem;
        bare_level::ProvideBareLevel({{TrackItem::StartLine, 5},
                                      {TrackItem::Fruit, 30, 2},
                                      {TrackItem::Fruit, 33, 2},
                                      {TrackItem::Fruit, 36, 2},
                                      {TrackItem::Hazard, 60},
                                      {TrackItem::End, 150}},
                                     keep);
        tw.LoadCodeScene("TB_Gameplay", [this](World&, const std::string&) {
            tw.Make("UICamera")->AddComponent<GUIManager>()->availableLevels = 10;
            tw.Make("VFXControll")->AddComponent<VFXControll>();
            tw.Make("SFXControll")->AddComponent<SFXControll>();
            tw.Make("GameManager")->AddComponent<GameManager>();
            tw.Make("InputManager")->AddComponent<InputManager>();
            tw.Make("Main Camera")->SetTag("MainCamera");
            bare_level::MakeGround(600);
            GameObject* start = tw.Make("StartingPosition");
            start->transform()->SetPosition(Vector3(0, 0.8f, 0));
            lm = tw.Make("LevelManager")->AddComponent<LevelManager>();
            // The start object, herd size and bounds are filled in before the first step.
            lm->StartingPosition = Ref<GameObject>(start);
            lm->PlayersToInstantiate = kHerd;
            lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(600, 60, 60));
            tw.Make("GameControll")->AddComponent<GameControll>();
            return true;
        });
        tw.Step();
        // Needs a level that already exists and has a child named "Opening"; neither is checked,
        // so this must stay after the load and the first step.
        lm->activePlatforms.emplace_back(lm->level->transform()->Find("Opening")->gameObject());
        lm->StartLevel();
        lm->StartRoutine(lm->CountYards());
    }
};

void BM_BareLevelRunHerd20(benchmark::State& state) {
    UseCodeAssets();
    double gameSeconds = 0, realSeconds = 0;
    int herd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Built while the timer is paused, so loading the scene counts neither in the library's
        // time nor in the speedup.
        auto run = std::make_unique<Run>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // 18 seconds of game time, which is 1080 frames.
        const int frames = static_cast<int>(18.0 / kFrame);
        for (int f = 0; f < frames; ++f) {
            // 60 frames are one game second, so the button goes down at frames 10, 70, 130 and so
            // on, and is held for 15 frames, a quarter of a second. The last release is at frame
            // 1045, so no press is left open when the run ends.
            if (f % 60 == 10) Input::PressButton("MainAction");
            if (f % 60 == 25) Input::ReleaseButton("MainAction");
            run->tw.Step();
        }
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += frames * kFrame;
        // Read before the run is destroyed; the counter keeps the value of the last iteration.
        herd = static_cast<int>(run->lm->CurrentPlayableCharacters.size());
        state.PauseTiming();
        // An explicit reset keeps the teardown inside the pause; left to the end of the loop body,
        // it would be timed.
        run.reset();
        state.ResumeTiming();
    }
    // A ratio of totals over all iterations: three runs make 54 game seconds, so 0.27 real seconds
    // would give 200.
    state.counters["speedup"] = gameSeconds / realSeconds;
    state.counters["herd_at_end"] = herd;
    // Changed only after the last run is gone, then reloaded so that the benchmark's settings do
    // not linger in the process.
    Folders::SetAssetFolder("");
    ProjectSettings::Reload();
}
BENCHMARK(BM_BareLevelRunHerd20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
