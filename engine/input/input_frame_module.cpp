// Samples the queued input events at the start of every frame (step 1 of the frame).
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

class InputFrameModule : public WorldModule {
public:
    InputFrameModule() { Input::Reset(); }
    int Order() const override { return -100; }
    void BeginFrame() override { Input::BeginFrame(); }
};

const bool kRegistered = [] {
    RegisterModuleFactory("input", [](World&) { return std::make_unique<InputFrameModule>(); });
    return true;
}();

}  // namespace
}  // namespace engine
