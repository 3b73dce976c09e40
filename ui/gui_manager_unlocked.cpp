// The unlocked-animal window after a won level: an animal unlocked by gems is owned already and
// can be equipped for the next run; one unlocked by its level is bought here with coins.
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "progression/achieves_manager.h"
#include "progression/update_items_manager.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "ui/animal_store.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

void GUIManager::EnableUnlockAnimalWindow() {
    if (animaltoUnlock) SetLabel(animalShareName2, Lang(animaltoUnlock->animalName));
    // The model the level's end made waits in the cage, small, until the cage bursts.
    if (unlockedAnimal && unlockAnimalWindow) {
        Transform* model = unlockedAnimal->transform();
        model->SetParent(unlockAnimalWindow->transform(), false);
        model->SetLocalPosition({0, -20, -140});
        model->SetLocalScale({5, 5, 5});
        store_look::SetLayerDeep(unlockedAnimal.get(), 5);
    }
    OpenWindow(unlockAnimalWindow);
}

void GUIManager::BuyUnlockedAnimal() {
    PlayWindowSound();
    if (!animaltoUnlock) return;
    const int cost = animaltoUnlock->cost;
    const int balance = PlayerPrefs::GetInt("coins", 0);
    if (balance < cost) return;
    GameControll* hub = Hub();
    const bool consent = hub && hub->allowDataCollection();
    const std::string& name = animaltoUnlock->animalName;
    if (hub && hub->_sfxControll) hub->_sfxControll->SpendCoins();
    if (hub) hub->GA_extraCharOpen(hub->currentLevel, hub->maxLevel, cost, name);
    PlayerPrefs::SetInt(name + "Item", 1);
    PlayerPrefs::SetInt("AnimalsUnlocked", PlayerPrefs::GetInt("AnimalsUnlocked", 0) + 1);
    if (consent) {
        if (hub->_achievesManager)
            hub->_achievesManager->unlockAnimalsReport(PlayerPrefs::GetInt("AnimalsUnlocked", 0));
        if (hub->_updateItemsManager) hub->_updateItemsManager->CharacterBuyed(name, animaltoUnlock->type);
    }
    StartRoutine(BoughtUnlockedAnimalFeedback(cost));
    PlayerPrefs::SetInt("coins", balance - cost);
    // No buy confirmation is open here: closing it would only play a second window sound.
    PlayerPrefs::SetString("player1", name);
    for (auto& b : notBoughtAnimalButtons) SetActive(b, false);
    if (consent) {
        for (auto& b : boughtAnimalButton) SetActive(b, true);
    } else {
        SetActive(equipUnlockedAnimalButton, true);
    }
}

Routine GUIManager::BoughtUnlockedAnimalFeedback(int cost) {
    int current = PlayerPrefs::GetInt("coins", 0);
    const int target = current - cost;
    while (target < current) {
        co_await WaitForSeconds(0.01);
        SetLabel(coinCounter6, Str(current));
        current -= 10;
    }
    SetLabel(coinCounter6, Str(PlayerPrefs::GetInt("coins", 0)));
}

void GUIManager::setAnimalAndClaimCoins() {
    if (animaltoUnlock) PlayerPrefs::SetString("player1", animaltoUnlock->animalName);
    ClaimAnimalAndCoins();
}

void GUIManager::ClaimAnimalAndCoins() {
    for (auto& f : fireworks) SetActive(f, false);
    SetActive(boxParticle, false);
    GameControll* hub = Hub();
    if (hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    PlayerPrefs::SetInt("claims", PlayerPrefs::GetInt("claims", 0) + 1);
    StartRoutine(LoadNewLevelCo());
}
