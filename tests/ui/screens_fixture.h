#pragma once
// The shipped game scene "TB_Gameplay" loaded in a test world, with a recording sound hub and
// helpers to press the back key, click interface elements by path and read labels.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "progression/lives_manager.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"

namespace screens_test {

class RecordingSFX : public SFXControll {
public:
    void OpenWindow() override { ++windowSounds; }
    void AddCoins(int times) override { coinSounds.push_back(times); }
    void PlayMatcher(int count) override { matchers.push_back(count); }
    void AnimalInCrate() override { ++crateSounds; }
    void PlayLootBoxOpen() override { ++lootSounds; }
    void Conffetti() override { ++confettiSounds; }
    int crateSounds = 0;
    int lootSounds = 0;
    int confettiSounds = 0;
    int windowSounds = 0;
    std::vector<int> coinSounds;
    std::vector<int> matchers;
};

class GameplayScene : public ::testing::Test {
protected:
    engine::testing::TestWorld tw;
    GUIManager* gui = nullptr;
    GameControll* hub = nullptr;
    RecordingSFX* sfx = nullptr;

    // Loads the game scene with the given highest level and consent, and runs its first frame.
    void Load(int maxLevel = 1, bool consent = false) {
        engine::PlayerPrefs::SetInt("MaxLevel_TB", maxLevel);
        engine::PlayerPrefs::SetInt("allowDataCollection", consent ? 1 : 0);
        ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
        hub = GameControll::instance.get();
        ASSERT_NE(hub, nullptr);
        gui = GUIManager::Instance();
        ASSERT_NE(gui, nullptr);
        sfx = tw.Make("RecordingSFX")->AddComponent<RecordingSFX>();
        hub->_sfxControll = engine::Ref<SFXControll>(sfx);
        tw.Step();
    }
    LevelManager* Level() { return LevelManager::Existing(); }
    int Lives() { return hub->livesManager ? hub->livesManager->currentLives : -1; }
    void SetLives(int n) { hub->livesManager->currentLives = n; }

    void Back() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        tw.Step();
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        tw.Step();
    }
    bool Click(const std::string& path) { return engine::testing::ClickPath(tw, path); }
    std::string LabelText(const engine::Ref<engine::Text>& label) { return label ? label->text() : "<none>"; }
    static bool Open(const engine::Ref<engine::GameObject>& w) { return GUIManager::IsOpen(w); }

    // Play from the menu; the run's start countdown is under way after it.
    void PlayRun() {
        ASSERT_TRUE(Click("UICamera/Canvas/Menu/PlayButton"));
        tw.RunFor(0.5);
    }
};

}  // namespace screens_test
