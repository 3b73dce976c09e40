// Writes the changed preferences at most every few seconds (a jump changes one every jump), and
// at once when a scene has loaded, when the application loses the focus or is paused (a phone may
// kill a paused game without warning) and when it quits.
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace engine {
namespace {

class PrefsFrameModule : public WorldModule {
public:
    explicit PrefsFrameModule(World& world) : world_(world) {}

    ModulePlace Place() const override { return ModulePlace::Preferences; }
    void EndFrame() override { PlayerPrefs::Store().SaveIfDue(world_.clock().realtime); }
    void OnSceneLoaded(SceneId) override { PlayerPrefs::SaveIfDirty(); }
    void OnApplicationPause(bool paused) override {
        if (paused) PlayerPrefs::Save();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) PlayerPrefs::Save();
    }
    void OnApplicationQuit() override { PlayerPrefs::Save(); }

private:
    World& world_;
};

const bool kRegistered = [] {
    RegisterModuleFactory("preferences",
                          [](World& world) { return std::make_unique<PrefsFrameModule>(world); });
    return true;
}();

}  // namespace
}  // namespace engine
