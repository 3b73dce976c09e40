#include "ui/gui_manager.h"

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

using namespace engine;

// A world torn down without callbacks destroys its components without OnDisable: the bus must
// not keep a pointer to a listener that is gone.
GUIManager::~GUIManager() {
    if (listening_) HFEventManager::RemoveListener<HFGameEvent>(this);
}

void GUIManager::OnEnable() {
    if (!listening_) {
        EventRegister::HFEventStartListening<HFGameEvent>(this);
        listening_ = true;
    }
}

void GUIManager::OnDisable() {
    if (listening_) {
        EventRegister::HFEventStopListening<HFGameEvent>(this);
        listening_ = false;
    }
}

void GUIManager::OnHFEvent(HFGameEvent gameEvent) {
    if (gameEvent.EventName == "GameStart") {
        OnGameStart();
    } else if (gameEvent.EventName == "PauseOn") {
        SetPause(true);
    } else if (gameEvent.EventName == "PauseOff") {
        SetPause(false);
    }
}

namespace {
// `animals` is filled in code from the animal records, so it is no scene field.
const auto reg = ComponentType<GUIManager>("GUIManager")
                     .Field("matchScore", &GUIManager::matchScore)
                     .Field("currentPowBar", &GUIManager::currentPowBar)
                     .Field("pauseButton", &GUIManager::pauseButton)
                     .Field("gemCounter", &GUIManager::gemCounter)
                     .Field("coinCounter3", &GUIManager::coinCounter3)
                     .Field("unlockedAnimalCost", &GUIManager::unlockedAnimalCost)
                     .Field("animalShareName2", &GUIManager::animalShareName2)
                     .Field("lastCluster", &GUIManager::lastCluster)
                     .Field("continueWindow", &GUIManager::continueWindow)
                     .Field("confirmationContinueWin", &GUIManager::confirmationContinueWin)
                     .Field("currentPow", &GUIManager::currentPow)
                     .Field("availableLevels", &GUIManager::availableLevels)
                     .Field("levelTournament", &GUIManager::levelTournament)
                     .Field("mainCamera", &GUIManager::mainCamera)
                     .Field("gottenGems", &GUIManager::gottenGems)
                     .Field("cornerFruit", &GUIManager::cornerFruit)
                     .Field("finishLevelUIFireworks", &GUIManager::finishLevelUIFireworks)
                     .Field("gemsRewardsUI", &GUIManager::gemsRewardsUI)
                     .Field("unlockAnimalWindow", &GUIManager::unlockAnimalWindow)
                     .Field("unlockedAnimal", &GUIManager::unlockedAnimal)
                     .Field("unlockedByGems", &GUIManager::unlockedByGems)
                     .Field("unlockedByLevel", &GUIManager::unlockedByLevel)
                     .Method("Initialize", &GUIManager::Initialize)
                     .Method("LoadNextLevel", &GUIManager::LoadNextLevel);
}  // namespace
