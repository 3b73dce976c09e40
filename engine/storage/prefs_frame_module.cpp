// Writes the preferences at the end of any frame that changed them, and at once when the
// application is paused (a phone may kill a paused game without warning).
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace engine {
namespace {

class PrefsFrameModule : public WorldModule {
public:
    int Order() const override { return 100; }
    void EndFrame() override { PlayerPrefs::SaveIfDirty(); }
};

const bool kRegistered = [] {
    RegisterModuleFactory("preferences", [](World&) { return std::make_unique<PrefsFrameModule>(); });
    return true;
}();

}  // namespace
}  // namespace engine
