#pragma once
// The test world: a fresh engine world per test, stepped with chosen frame times, with the log
// captured. Game tests use the real engine through it, never a mock of it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"

namespace engine::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(const std::string& text, LogLevel atLeast = LogLevel::Debug) const;
    int Count(LogLevel level) const;
    std::string Dump() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_ = 0;
};

class TestWorld {
public:
    explicit TestWorld(double frameTime = 1.0 / 60.0);
    ~TestWorld();

    World& world() { return *world_; }
    LogCapture& log() { return log_; }

    // One frame of the given real time (default: the world's frame time).
    void Step(double dt = -1);
    void StepFrames(int frames, double dt = -1);
    // Frames until at least this much game time (unscaled when the time scale is 0) has passed.
    void RunFor(double seconds, double dt = -1);
    // Frames until the condition holds or the limit passes; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt = -1);

    GameObject* Make(const std::string& name, GameObject* parent = nullptr);
    // Each test world starts with empty in-memory preferences, a recording device-services
    // double, a fixed random seed and the input cleared; these give access to them.
    PreferenceStore& prefs() { return *prefs_; }
    RecordingServices& services() { return *services_; }
    // Swaps in a fake clock (2024-01-01 00:00 UTC until set) until the world ends.
    FakeClock& UseFakeClock();
    // Input through the virtual buttons: pressed or released at the next frame.
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    // Builds a scene in code (registered under the name) and loads it now.
    void LoadCodeScene(const std::string& name, World::SceneBuilder builder);

    double frameTime = 1.0 / 60.0;

private:
    LogCapture log_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::shared_ptr<RecordingServices> services_;
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
