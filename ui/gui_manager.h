#pragma once
// GUIManager, the screen manager on the scene object "UICamera".
// Shell: the fields and operations the run code calls. The operations do nothing here; only the
// bus wiring is real (it listens for "GameStart", "PauseOn" and "PauseOff" while enabled). The
// menus, HUD, windows and tallies belong to the screens subsystem.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "localisation/ui_text.h"
#include "run/base/hf_event_manager.h"
#include "run/base/singleton.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine
class CharacterData;

class GUIManager : public Singleton<GUIManager>, public HFEventListener<HFGameEvent> {
public:
    // HUD and run.
    engine::Ref<engine::Text> matchScore;
    engine::Ref<engine::GameObject> currentPow;
    engine::Ref<engine::Image> currentPowBar;
    engine::Ref<engine::Button> pauseButton;
    std::string lastCluster;
    engine::Ref<engine::GameObject> continueWindow;
    engine::Ref<engine::GameObject> confirmationContinueWin;
    int availableLevels = 0;
    int levelTournament = 0;
    engine::Ref<engine::GameObject> mainCamera;

    // Level end.
    std::vector<engine::Ref<CharacterData>> animals;  // filled in code from "CharacterSO"
    int gottenGems = 0;
    engine::Ref<engine::Text> gemCounter;
    engine::Ref<engine::GameObject> cornerFruit;
    engine::Ref<engine::Text> coinCounter3;
    std::vector<engine::Ref<engine::GameObject>> finishLevelUIFireworks;
    std::vector<engine::Ref<engine::GameObject>> gemsRewardsUI;

    // The unlocked-animal window.
    engine::Ref<engine::GameObject> unlockAnimalWindow;
    engine::Ref<engine::GameObject> unlockedAnimal;
    engine::Ref<CharacterData> animaltoUnlock;
    engine::Ref<engine::Text> unlockedAnimalCost;
    engine::Ref<engine::Text> animalShareName2;
    bool unlockedByGems = false;
    bool unlockedByLevel = false;

    ~GUIManager() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnHFEvent(HFGameEvent gameEvent) override;

    // Run start and HUD.
    virtual void Initialize() {}
    virtual void RefreshPoints() {}
    virtual void SetLevelName(const std::string& levelName) {}
    virtual void FaderOn(bool state, float duration) {}
    virtual void SetCountdownActive(bool state) {}
    virtual void SetCountdownText(const std::string& text) {}
    // colour: the ribbon colour index.
    virtual void SetCornerMessage(const localisation::UIText& message, int colour) {}
    virtual void UpdateMatches(const std::string& fruitTag) {}
    virtual void UpdateThundroveCounter(int count) {}
    virtual void ResetCorner() {}
    // kind: "ExtraJump" or "Invulnerability".
    virtual void PowTimeLeft(float duration, const std::string& kind) {}

    // Run end.
    // The continue offer (the real one also stops the run: speed 0).
    virtual void SetGameOverScreen(bool state) {}
    virtual void LoadNextLevel() {}
    virtual void CalculateFinalScore(bool levelComplete) {}
    virtual void newRecord() {}
    virtual void EndTournamentPrice(int place, int coins, int kind) {}

    // Bus listeners.
    virtual void OnGameStart() {}
    virtual void SetPause(bool state) {}

private:
    bool listening_ = false;
};
