/*
 * Takes the program from its arguments to its exit code. Start-up goes from the type registry and
 * command line through settings, input and random seed to the back end and preferences; each step
 * may rely on those before it. The main loop then pumps events, feeds the input script, steps the
 * world, takes a due screenshot and presents the frame. Hooks are called around the first scene
 * load and again for the headless summary.
 */
#include "engine/app/application.h"

#include <cstdio>
#include <memory>

#include "engine/app/app_hooks.h"
#include "engine/app/backend.h"
#include "engine/app/command_line.h"
#include "engine/app/settings.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/culture.h"
#include "engine/device/device.h"
#include "engine/device/random.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"

namespace engine {

namespace {
// Constant-initialised, so a factory set by a static initialiser elsewhere isn't overwritten later
// in start-up.
WindowBackendFactory g_windowFactory = nullptr;
}

void SetWindowBackendFactory(WindowBackendFactory factory) {
    g_windowFactory = factory;
}
WindowBackendFactory GetWindowBackendFactory() {
    return g_windowFactory;
}

int RunApplication(const std::vector<std::string>& args) {
    // A broken registration (a name taken twice, an unknown base) is a mistake of the build:
    // running with it would load objects as the wrong class.
    if (auto problems = TypeRegistry::Instance().Check(); !problems.empty()) {
        for (auto& p : problems) std::fprintf(stderr, "thundrove: type registry: %s\n", p.c_str());
        return 1;
    }
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(args, error)) {
        std::fprintf(stderr, "thundrove: %s\n", error.c_str());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cmd.logLevel.empty()) {
        LogLevel level;
        // Parse has let through just the five known level names, which is why no failure is
        // handled here.
        Log::ParseLevel(cmd.logLevel, level);
        Log::SetLevel(level);
    }

    Settings& settings = Settings::Get();
    settings.Load(Folders::AssetFolder() + "/settings/settings.json");
    // Must come before the preferences are opened below, because their path is built from the data
    // folder.
    if (!cmd.dataDir.empty()) Folders::SetDataFolder(cmd.dataDir);
    if (!cmd.language.empty() && !Device::SetLanguageOverride(cmd.language)) {
        std::fprintf(stderr, "thundrove: --language: '%s' is not a language code\n", cmd.language.c_str());
        return 2;
    }
    // An unknown culture is logged and replaced, whereas a bad --language ends the run: the first
    // comes from a settings file, the second from the command line.
    if (!Culture::SetCurrent(settings.String("culture", "en-US"))) {
        Log::Error(Str("settings: unknown culture '", settings.String("culture"), "'; using en-US"));
        Culture::SetCurrent("en-US");
    }
    {
        InputSettings bindings;
        std::string inputError;
        std::string inputPath = Folders::AssetFolder() + "/settings/input.json";
        if (InputSettings::LoadFile(inputPath, bindings, inputError))
            Input::SetSettings(bindings);
        else
            Log::Error(Str("input settings: ", inputError, "; using the built-in bindings"));
    }
    // --seed wins over the "seed" setting, which wins over 12345. The seed is optional rather than
    // zero by default, so --seed 0 counts as given. Seeds above the int range wrap: 4294967295
    // becomes -1.
    Random::InitState(
        static_cast<int>(cmd.seed.value_or(static_cast<unsigned>(settings.Int("seed", 12345)))));

    InputScript script;
    bool haveScript = false;
    if (!cmd.inputScript.empty()) {
        if (!InputScript::LoadFile(cmd.inputScript, script, error)) {
            std::fprintf(stderr, "thundrove: %s\n", error.c_str());
            return 2;
        }
        haveScript = true;
    }

    std::unique_ptr<AppBackend> backend;
    // Tested before the factory, so --headless opens no window even in a build that has a window
    // back end.
    if (cmd.headless) {
        backend = std::make_unique<HeadlessBackend>(cmd.fixedFps);
    } else if (g_windowFactory) {
        backend = g_windowFactory(cmd, error);
        if (!backend) {
            std::fprintf(stderr, "thundrove: %s\n", error.c_str());
            return 1;
        }
    } else {
        std::fprintf(stderr, "thundrove: this build has no window back end; use --headless\n");
        return 1;
    }

    // Headless runs and --no-audio stay on the silent back end, which keeps the same state.
    if (!cmd.headless && !cmd.noAudio) AudioSystem::OpenDevice();

    auto prefs = PreferenceStore::Open(Folders::DataFolder() + "/prefs.json");
    PlayerPrefs::SetStore(prefs);

    int exitCode = 0;
    {
        // The world lives in an inner block and is destroyed before the back end and the
        // preference store declared outside it, also on the early return below.
        World world;
        world.clock().targetFrameRate = settings.Int("targetFrameRate", 60);
        std::string scene = cmd.scene.empty() ? settings.String("startScene", "Demo") : cmd.scene;
        ForEachAppHook([&](const AppHook& hook) {
            // A hook may fill in just some of its functions; calling an empty std::function would
            // throw.
            if (hook.beforeFirstScene) hook.beforeFirstScene(cmd);
        });
        if (!world.LoadSceneNow(scene)) {
            std::fprintf(stderr, "thundrove: the scene '%s' could not be loaded (see the log)\n",
                         scene.c_str());
            return 1;
        }
        ForEachAppHook([&](const AppHook& hook) {
            if (hook.afterFirstScene) hook.afterFirstScene(world, cmd);
        });
        long long frame = 0;
        bool shotTaken = false;
        // A negative count runs until something quits. With --frames 0 the scene still loads, but
        // no frame is stepped.
        while (cmd.frames < 0 || frame < cmd.frames) {
            if (!backend->PumpEvents()) break;
            double dt = backend->FrameDelta();
            if (haveScript)
                script.Update(world.clock().unscaledTime + std::min(dt, world.clock().maximumDeltaTime));
            world.Frame(dt);
            // Counted before the screenshot test, so frame numbers start at 1: --screenshot
            // a.png@1 captures the first frame.
            ++frame;
            // The shot is taken of the frame just drawn, before it is shown.
            if (!cmd.screenshotFile.empty() && !shotTaken &&
                (frame == cmd.screenshotFrame || (cmd.screenshotFrame < 0 && frame == cmd.frames))) {
                shotTaken = true;
                if (!backend->Screenshot(cmd.screenshotFile)) {
                    Log::Error(Str("screenshot: could not write ", cmd.screenshotFile));
                    // A failed screenshot doesn't stop the run; it shows up in the exit code at
                    // the end.
                    exitCode = 1;
                }
            }
            backend->Present(world.clock().targetFrameRate);
            // Saves on the change into pause, not on every paused frame.
            if (Input::pauseChanged() && Input::isPaused()) PlayerPrefs::Save();
            if (Device::Services().QuitRequested()) break;
        }
        // Sent before the save so that preferences changed in response to quitting are written
        // too.
        world.SendApplicationQuit();
        PlayerPrefs::Save();
        if (cmd.headless) {
            std::string extra;
            ForEachAppHook([&](const AppHook& hook) {
                std::string words = hook.summary ? hook.summary() : std::string();
                // Each hook's words bring their own leading space, because the format string has
                // none before the final %s.
                if (!words.empty()) extra += " " + words;
            });
            std::printf("thundrove: frames=%lld game_seconds=%.2f scenes_loaded=%d%s\n", frame,
                        world.clock().time, world.scenesLoaded(), extra.c_str());
        }
    }
    return exitCode;
}

}  // namespace engine
