// Samples the queued input events at the start of every frame (step 1 of the frame) and tells
// the components when the application gains or loses focus or is paused.
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

class InputFrameModule : public WorldModule {
public:
    explicit InputFrameModule(World& world) : world_(world) {
        // A new world keeps the bindings in force; only the button states start afresh.
        InputSettings keep = Input::Settings();
        Input::Reset();
        Input::SetSettings(keep);
    }
    ModulePlace Place() const override { return ModulePlace::Input; }
    void BeginFrame() override {
        // The frame about to run will last the previous frame's unscaled time as near as we know.
        Input::BeginFrame(static_cast<float>(
            world_.clock().unscaledDeltaTime > 0 ? world_.clock().unscaledDeltaTime : 1.0 / 60.0));
        if (Input::focusChanged()) world_.SendApplicationFocus(Input::hasFocus());
        if (Input::pauseChanged()) world_.SendApplicationPause(Input::isPaused());
    }

private:
    World& world_;
};

const bool kRegistered = [] {
    RegisterModuleFactory("input", [](World& w) { return std::make_unique<InputFrameModule>(w); });
    return true;
}();

}  // namespace
}  // namespace engine
