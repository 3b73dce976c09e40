/*
 * Picks one affordable animal at random and hands it to the screen manager as an offer. Start
 * loads the character records, orders them with ByCost, filters them against the saved coins and
 * the hub's maxLevel, and lets a pick replace the preset selectedAnimal. The tutorial test comes
 * last, so the selection is made even when the offer is then closed.
 */
#include "ui/ui_buy_animal.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

// Nulls go first because the comparison dereferences both records. The descending stable sort and
// the reversal together flip ties: A 5, B 3, C 5 sorts to A, C, B and ends as B, C, A.
std::vector<Ref<CharacterData>> UIBuyAnimal::ByCost(std::vector<Ref<CharacterData>> records) {
    std::erase_if(records, [](const Ref<CharacterData>& r) { return !r; });
    std::stable_sort(
        records.begin(), records.end(),
        [](const Ref<CharacterData>& a, const Ref<CharacterData>& b) { return a->cost > b->cost; });
    std::reverse(records.begin(), records.end());
    return records;
}

void UIBuyAnimal::Start() {
    GameControll* hub = GameControll::instance.get();
    const int maxLevel = hub ? hub->maxLevel : 0;
    SetActive(closeButton, maxLevel != 1);

    std::vector<Ref<CharacterData>> all;
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) all.emplace_back(c);
    allAnimalsData = ByCost(std::move(all));

    const int balance = PlayerPrefs::GetInt("coins", 0);
    cheapAnimals.clear();
    for (const auto& r : allAnimalsData) {
        // A cost equal to the balance still qualifies: with 500 coins, 500 passes and 501 does
        // not.
        if (CharacterData::IsOwned(r->animalName) || r->isBundle || r->lockedByGems ||
            r->blockedByDailyReward || r->cost > balance)
            continue;
        // The needed level may equal maxLevel.
        if (r->lockedByLevel && r->levelNeededToUnlock > maxLevel) continue;
        cheapAnimals.push_back(r);
    }
    // An empty list leaves the preset in place, which has not gone through the tests above.
    if (!cheapAnimals.empty())
        selectedAnimal = cheapAnimals[Random::Range(0, static_cast<int>(cheapAnimals.size()))];

    GUIManager* gui = GUIManager::Instance();
    // The store and map tutorial pointers keep the menu to their button: the offer waits.
    LevelManager* level = LevelManager::Existing();
    const bool tutorial = level && level->isTutorial;
    const bool pointer = tutorial ||
                         (maxLevel == 2 && PlayerPrefs::GetInt("ThundroveStoreTutorial", 0) == 0) ||
                         (maxLevel == 5 && PlayerPrefs::GetInt("ThundroveMapTutorial", 0) == 0);
    if (!selectedAnimal || pointer) {
        if (gui) SetActive(gui->animalAdd, false);
        return;
    }
    SetLabel(costText, Str(selectedAnimal->cost));
    SetLabel(animalName, Lang(selectedAnimal->animalName));
    if (gui) gui->ConfirmationCharacter2(selectedAnimal->cost, selectedAnimal->animalName, selectedAnimal);
}

namespace {
// The two lists are not registered; Start refills both.
const auto reg = ComponentType<UIBuyAnimal>("UIBuyAnimal")
                     .Field("selectedAnimal", &UIBuyAnimal::selectedAnimal)
                     .Field("costText", &UIBuyAnimal::costText)
                     .Field("animalName", &UIBuyAnimal::animalName)
                     .Field("closeButton", &UIBuyAnimal::closeButton);
}  // namespace
