// The start of the game as a player meets it, in real time.
// BM_ProcessStartToFirstFrame: starts the game program at the maker splash with an empty data
// folder for one frame (argument 0: headless; 1: a window on SDL's offscreen driver, the frame
// drawn by Mesa llvmpipe) and times it from the spawn to its exit. That is an upper bound of
// process start to the splash's first frame: the exit's save and teardown are inside. Goal: under
// 0.5 s. Counters: median_ms, max_ms.
// BM_SplashToInteractiveMenu: a returning player (comic, privacy screen and tutorial done), in
// this process with the frames drawn in a hidden 1280 x 720 window, each frame stepped by the real
// time since the one before, shown and paced to 60 a second as the game's loop does. From the
// splash's first frame until the menu's Play button is shown, interactable and a tap at its
// centre reaches it. The scenes' own waits come to 5.5 s (the logo's 0.5 s delay and 1 s tween,
// the next scene held 2 s, the game splash's 2 s); the goal is at most 0.2 s over them.
// Counters: seconds, over_s (seconds - 5.5), frames, longest_frame_s (the frame that loads the
// game scene: game time moves on by at most a third of a second per frame, so a long load
// comes on top of the waits).
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench_startup
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_window.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "engine/window/gl_window.h"
#include "tests/support/test_world.h"

extern char** environ;

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr double kScenesOwnWaits = 0.5 + 1.0 + 2.0 + 2.0;

double SecondsSince(WallClock::time_point from) {
    return std::chrono::duration<double>(WallClock::now() - from).count();
}

#ifdef TB_GAME_PROGRAM
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    const std::string data =
        (std::filesystem::temp_directory_path() / ("tb-startup-bench-" + std::to_string(getpid()))).string();
    std::vector<std::string> args = {TB_GAME_PROGRAM, "--frames", "1", "--no-audio", "--data-dir", data};
    if (!window) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::vector<double> ms;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const auto t0 = WallClock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("the game program could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ms.push_back(SecondsSince(t0) * 1000.0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game program did not end well");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(data);
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
#endif

// Whether the menu's Play button is there for a tap: active, interactable and on top at its centre.
bool MenuTakesATap() {
    GameObject* play = GameObject::Find("UICamera/Canvas/Menu/PlayButton");
    if (!play || !play->activeInHierarchy()) return false;
    Selectable* button = play->GetComponent<Selectable>();
    auto* rect = dynamic_cast<RectTransform*>(play->transform());
    UIModule* ui = UIModule::Current();
    if (!button || !button->IsInteractable() || !rect || !ui) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Canvas* canvas = play->GetComponentInParent<Canvas>();
    const Camera* camera =
        canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.get() : nullptr;
    const Vector2 point = RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    GameObject* hit = ui->RaycastTop(point).gameObject;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t == play->transform()) return true;
    return false;
}

void BM_SplashToInteractiveMenu(benchmark::State& state) {
    auto window = bench::OpenWindow(state);
    if (!window) return;
    double seconds = 0, longest = 0;
    int frames = 0;
    for (auto _ : state) {
        testing::TestWorld tw;
        PlayerPrefs::SetInt("ComicShown", 1);
        PlayerPrefs::SetInt("PolicyShown", 1);
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("Level", 1);
        if (!tw.world().LoadSceneNow("Splash")) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        const auto start = WallClock::now();
        auto last = start, nextFrameAt = start;
        const auto frame =
            std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / 60));
        frames = 0;
        longest = 0;
        bool ready = false;
        while (!ready && SecondsSince(start) < 30) {
            const auto now = WallClock::now();
            tw.Step(frames == 0 ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count());
            longest = std::max(longest, SecondsSince(now));
            last = now;
            ++frames;
            ready = MenuTakesATap();
            // As the game's loop: show the frame, then wait out the rest of it (a late frame
            // starts the next one at once).
            window->Swap();
            if (WallClock::now() - nextFrameAt > frame) nextFrameAt = WallClock::now();
            nextFrameAt += frame;
            std::this_thread::sleep_until(nextFrameAt);
        }
        seconds = SecondsSince(start);
        if (!ready) {
            state.SkipWithError("the menu did not take a tap within 30 s");
            return;
        }
    }
    state.counters["seconds"] = seconds;
    state.counters["over_s"] = seconds - kScenesOwnWaits;
    state.counters["frames"] = frames;
    state.counters["longest_frame_s"] = longest;
}
BENCHMARK(BM_SplashToInteractiveMenu)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
