#pragma once
// The herd tests' world: animal records, the member template and animal models made in code and
// provided to the resources, the hub with recording screen, sound and effect doubles, and a
// level manager on its named object. Also the small stand-ins of the level world that the
// whole-run tests need (a scrolling track, fruits, a hazard, the start line).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "localisation/ui_text.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/player_minion.h"
#include "tests/run/bare_level.h"
#include "tests/run/doubles/run_doubles.h"
#include "tests/support/test_world.h"
#include "ui/gui_manager.h"
#include "world/match_object.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

namespace engine {
class Material;
}

namespace herd_test {

using run_test::BusRecorder;

class HerdGUI : public GUIManager {
public:
    void SetCornerMessage(const localisation::UIText& message, int colour) override {
        corners.emplace_back(message.value_or("<null>"), colour);
    }
    void SetCountdownActive(bool state) override { countdown.push_back(state); }
    void SetCountdownText(const std::string& text) override { countdownTexts.push_back(text); }
    void UpdateThundroveCounter(int count) override { counters.push_back(count); }
    void PowTimeLeft(float duration, const std::string& kind) override { pows.emplace_back(duration, kind); }
    void SetGameOverScreen(bool state) override { ++gameOverScreens; }
    void CalculateFinalScore(bool levelComplete) override { finalScores.push_back(levelComplete); }
    void newRecord() override { ++newRecords; }
    void UpdateMatches(const std::string& fruitTag) override { matches.push_back(fruitTag); }
    void ResetCorner() override { ++cornerResets; }

    std::vector<std::pair<std::string, int>> corners;
    std::vector<bool> countdown;
    std::vector<std::string> countdownTexts;
    std::vector<int> counters;
    std::vector<std::pair<float, std::string>> pows;
    std::vector<bool> finalScores;
    std::vector<std::string> matches;
    int gameOverScreens = 0;
    int newRecords = 0;
    int cornerResets = 0;
};

class HerdVFX : public VFXControll {
public:
    void PlayCharacterJump(engine::Vector3 position) override { jumpPuffs.push_back(position); }
    void PlayCharacterAirJump(engine::Vector3 position) override { airPuffs.push_back(position); }
    std::vector<engine::Vector3> jumpPuffs;
    std::vector<engine::Vector3> airPuffs;
};

class HerdSFX : public SFXControll {
public:
    engine::AudioClip* GetCharacterJump() override {
        ++jumpSounds;
        return nullptr;
    }
    void StartMatch() override { ++matchStarts; }
    void KillSong() override { ++songKills; }
    void PlayEndLevel() override { ++endLevels; }
    int jumpSounds = 0;
    int matchStarts = 0;
    int songKills = 0;
    int endLevels = 0;
};

using bare_level::TestFruit;
using bare_level::TestHazard;
using bare_level::TestStartLine;
using bare_level::TestTrack;
using bare_level::TrackItem;

class HerdTest : public ::testing::Test {
protected:
    HerdTest();
    ~HerdTest() override;

    // An animal record provided as "CharacterSO/" + name; owned sets name + "Item" = 1.
    CharacterData* AddRecord(const std::string& name, bool owned = false);
    // The member template "PlayerZooCharacter": body (mass 0.025, rotation frozen), a unit box,
    // the rigid-body wrapper, Jumper, PlayerMinion, the pivots, "pivot", a shadow and a model.
    engine::GameObject* ProvideMemberTemplate();
    // "CharacterPrefabs/Character_" + name: a cube renderer with its own material.
    engine::GameObject* ProvideModel(const std::string& name);
    // Records, template and models for the given animals (the first one is "Rhino").
    void ProvideHerdAssets(const std::vector<std::string>& animals = {"Rhino", "Pig", "Cow"});

    // The scene's named objects and the hub (which binds them); no level manager yet.
    void MakeHub();
    // The ground: a long static box on layer "Ground", its top at y = 0.
    engine::GameObject* MakeGround(float length = 400);
    // "Levels/Level_1" with the items along its track.
    engine::GameObject* ProvideBareLevel(const std::vector<TrackItem>& items) {
        return bare_level::ProvideBareLevel(items, keep);
    }
    // A level manager on "LevelManager", started when asked (Start builds the herd).
    LevelManager* MakeLevelManager(int players, bool start = true);

    // Member i of the herd (a Jumper).
    Jumper* Member(size_t i);
    PlayerMinion* Minion(size_t i);
    size_t HerdSize();
    // Runs frames until the herd stands on the ground (at most 2 s).
    void Settle();

    run_test::ServiceGuard services;
    std::string assets_;
    engine::testing::TestWorld tw;
    bare_level::Keep keep;
    std::vector<std::unique_ptr<CharacterData>>& records = keep.records;
    std::vector<std::unique_ptr<engine::Material>>& materials = keep.materials;
    GameControll* hub = nullptr;
    HerdGUI* gui = nullptr;
    HerdVFX* vfx = nullptr;
    HerdSFX* sfx = nullptr;
    LevelManager* lm = nullptr;
    engine::GameObject* startingPosition = nullptr;
};

}  // namespace herd_test
