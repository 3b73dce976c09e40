/*
 * Sets up a fresh world on top of replaced global services, drives it frame by frame and keeps the
 * log for checks. Preferences, device services, random numbers, input and the clock are global
 * state, so the constructor sets them before the world exists, apart from the clock, and the
 * destructor undoes the replacements after the world is gone. The stepping calls all end in
 * Step().
 */
#include "tests/support/test_world.h"

#include <sstream>

#include "engine/device/random.h"
#include "engine/input/input.h"

namespace engine::testing {

LogCapture::LogCapture() {
    Log::SetConsole(false);
    // The sink holds this object's address, so the destructor must remove it, and the capture
    // cannot be copied.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::SetConsole(true);
}

bool LogCapture::Contains(const std::string& text, LogLevel atLeast) const {
    // The level here is a lower bound, while Count() matches one level exactly.
    for (auto& e : entries_)
        if (e.level >= atLeast && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

std::string LogCapture::Dump() const {
    std::ostringstream os;
    for (auto& e : entries_) os << static_cast<int>(e.level) << ": " << e.message << "\n";
    return os.str();
}

TestWorld::TestWorld(double ft)
    : frameTime(ft),
      prefs_(std::make_shared<PreferenceStore>()),
      services_(std::make_shared<RecordingServices>()) {
    PlayerPrefs::SetStore(prefs_);
    Device::SetServices(services_);
    Random::InitState(12345);
    Input::Reset();
    world_ = std::make_unique<World>();
}

TestWorld::~TestWorld() {
    // The world goes first, so objects being destroyed still find the test's preferences, services
    // and clock.
    world_.reset();
    if (clock_) Clock::SetCurrent(nullptr);
    Device::SetServices(nullptr);
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
}

FakeClock& TestWorld::UseFakeClock() {
    if (!clock_) {
        clock_ = std::make_shared<FakeClock>();
        Clock::SetCurrent(clock_);
    }
    return *clock_;
}

void TestWorld::PressButton(const std::string& name) {
    Input::PressButton(name);
}
void TestWorld::ReleaseButton(const std::string& name) {
    Input::ReleaseButton(name);
}

void TestWorld::Step(double dt) {
    world_->Frame(dt < 0 ? frameTime : dt);
}

void TestWorld::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void TestWorld::RunFor(double seconds, double dt) {
    double step = dt < 0 ? frameTime : dt;
    // Rounds to the nearest whole frame: 0.5 s at 1/60 s gives 30 frames.
    int frames = static_cast<int>(seconds / step + 0.5);
    if (frames < 1) frames = 1;
    StepFrames(frames, step);
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt) {
    double step = dt < 0 ? frameTime : dt;
    for (double t = 0; t <= maxSeconds; t += step) {
        if (condition()) return true;
        Step(step);
    }
    // Checks once more, since the last step may have made the condition true.
    return condition();
}

GameObject* TestWorld::Make(const std::string& name, GameObject* parent) {
    GameObject* g = world_->CreateObject(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

void TestWorld::LoadCodeScene(const std::string& name, World::SceneBuilder builder) {
    world_->RegisterScene(name, std::move(builder));
    world_->LoadSceneNow(name);
}

}  // namespace engine::testing
