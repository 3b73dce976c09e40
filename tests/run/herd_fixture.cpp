/*
 * Builds the world the herd tests run in, in code: a private asset folder, the named scene
 * objects, a ground and a level manager. The asset builders forward to bare_level and hand it the
 * fixture's keep object. Control normally goes assets, hub, ground, level manager:
 * MakeLevelManager registers itself with the hub if there is one, and its frame step builds the
 * herd. Member, Minion, HerdSize and Settle read lm without a null check, so lm must be set before
 * they are called.
 */
#include "tests/run/herd_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "localisation/language_tables.h"
#include "run/base/rigidbody_interface.h"
#include "run/prefab_controll.h"
#include "world/shadow_control.h"

using namespace engine;

namespace herd_test {

// One folder per test process: CTest runs the tests of this fixture in parallel processes, and a
// settings file rewritten while another process reads it would load half.
HerdTest::HerdTest() : assets_(::testing::TempDir() + "run_herd_assets_" + std::to_string(getpid())) {
    // An asset folder with the project settings only: everything else is provided in code.
    std::filesystem::create_directories(assets_ + "/settings");
    // Process ids get reused, so the folder may survive from an earlier run; without
    // overwrite_existing, copy_file would fail on the file already there.
    std::filesystem::copy_file(std::string(TB_SOURCE_DIR) + "/assets/settings/project.json",
                               assets_ + "/settings/project.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The folder is switched before the reload, so that the settings are read from the copy just
    // made.
    Folders::SetAssetFolder(assets_);
    ProjectSettings::Reload();
    bare_level::UseHerdLayer();
}

HerdTest::~HerdTest() {
    // The instance is shared by the whole process, so it is cleared here to keep the next test
    // from meeting this one's hub.
    GameControll::instance.reset();
    Folders::SetAssetFolder("");
    ProjectSettings::Reload();
    // With an error_code a failed deletion is reported instead of thrown; an exception leaving a
    // destructor would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(assets_, ignored);
}

CharacterData* HerdTest::AddRecord(const std::string& name, bool owned) {
    return bare_level::ProvideRecord(name, owned, keep);
}

GameObject* HerdTest::ProvideMemberTemplate() {
    return bare_level::ProvideMemberTemplate();
}

GameObject* HerdTest::ProvideModel(const std::string& name) {
    return bare_level::ProvideModel(name, keep);
}

void HerdTest::ProvideHerdAssets(const std::vector<std::string>& animals) {
    bare_level::ProvideHerdAssets(animals, keep);
}

// GameControll is added last, so that the objects it binds by name already exist.
void HerdTest::MakeHub() {
    gui = tw.Make("UICamera")->AddComponent<HerdGUI>();
    gui->availableLevels = 10;
    vfx = tw.Make("VFXControll")->AddComponent<HerdVFX>();
    sfx = tw.Make("SFXControll")->AddComponent<HerdSFX>();
    tw.Make("PrefabControll")->AddComponent<PrefabControll>();
    tw.Make("GameManager")->AddComponent<GameManager>();
    GameObject* camera = tw.Make("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(Vector3(-10, 5, -10));
    hub = tw.Make("GameControll")->AddComponent<GameControll>();
    hub->HashTableLang = localisation::LanguageTables::Build(std::string(TB_SOURCE_DIR) + "/assets/texts",
                                                             "support@example.test");
    hub->HashTableLang->MakeCurrent(1);
}

GameObject* HerdTest::MakeGround(float length) {
    return bare_level::MakeGround(length);
}

// Everything the manager reads at its start is set before the frame step. With start false the
// component is disabled first, so the same step passes without building a herd.
LevelManager* HerdTest::MakeLevelManager(int players, bool start) {
    startingPosition = tw.Make("StartingPosition");
    startingPosition->transform()->SetPosition(Vector3(0, 0.8f, 0));
    GameObject* go = tw.Make("LevelManager");
    lm = go->AddComponent<LevelManager>();
    lm->StartingPosition = Ref<GameObject>(startingPosition);
    lm->PlayersToInstantiate = players;
    lm->DeathBounds = Bounds(Vector3(0, 0, 0), Vector3(400, 60, 60));
    lm->RecycleBounds = Bounds(Vector3(0, 0, 0), Vector3(100, 60, 60));
    if (hub) hub->_levelManager = Ref<LevelManager>(lm);
    if (!start) lm->SetEnabled(false);
    tw.Step();  // Start: the herd is built
    return lm;
}

// Gives null when i is past the end of the herd or the entry is not a Jumper. Tests that remove
// members must check the index before using the result.
Jumper* HerdTest::Member(size_t i) {
    return i < lm->CurrentPlayableCharacters.size()
               ? dynamic_cast<Jumper*>(lm->CurrentPlayableCharacters[i].get())
               : nullptr;
}

PlayerMinion* HerdTest::Minion(size_t i) {
    Jumper* j = Member(i);
    return j ? j->GetComponent<PlayerMinion>() : nullptr;
}

size_t HerdTest::HerdSize() {
    return lm->CurrentPlayableCharacters.size();
}

// Null entries are skipped and an empty herd counts as settled at once. Reaching the 2 s limit is
// not reported, so a test that depends on the landing has to check _grounded.
void HerdTest::Settle() {
    tw.RunUntil(
        [this] {
            for (auto& m : lm->CurrentPlayableCharacters)
                if (m && !m->_grounded) return false;
            return true;
        },
        2.0);
}

}  // namespace herd_test
