/*
 * Turns owned animals into one number per category and sends them with the user record.
 * CharacterBuyed handles one animal and SyncCharacters walks the records loaded in Awake; both
 * check the saved "Item" preference before calling setItemUnlocked. That method sets a flag,
 * recomputes the category's mask from its whole array, stores it in the score manager and the user
 * record, and then uploads.
 */
#include "progression/update_items_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "progression/animal_tables.h"
#include "progression/db_class_manager.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "run/character_data.h"

using namespace engine;

void UpdateItemsManager::Awake() {
    // Emptied first, so waking again does not list the records twice.
    characters.clear();
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) characters.emplace_back(c);
}

// Points into the member array itself, so a write through it changes the stored flag. Null for an
// unknown category or an index outside its table, which spares callers their own range check.
int* UpdateItemsManager::Flag(int category, int index) {
    auto pick = [index](auto& flags) -> int* {
        return index >= 0 && index < static_cast<int>(flags.size()) ? &flags[static_cast<size_t>(index)]
                                                                    : nullptr;
    };
    switch (category) {
        case 0:
            return pick(TempFarmArray);
        case 1:
            return pick(TempWildArray);
        case 2:
            return pick(TempExoticArray);
        case 3:
            return pick(TempExclusiveArray);
        default:
            return nullptr;
    }
}

// The four arrays differ in length and so in type; copying into a vector gives the mask
// calculation a single type to take.
std::vector<int> UpdateItemsManager::Flags(int category) const {
    switch (category) {
        case 0:
            return {TempFarmArray.begin(), TempFarmArray.end()};
        case 1:
            return {TempWildArray.begin(), TempWildArray.end()};
        case 2:
            return {TempExoticArray.begin(), TempExoticArray.end()};
        case 3:
            return {TempExclusiveArray.begin(), TempExclusiveArray.end()};
        default:
            return {};
    }
}

void UpdateItemsManager::CharacterBuyed(const std::string& animalName, const std::string& category) {
    if (PlayerPrefs::GetInt(animalName + "Item", 0) == 1) setItemUnlocked(category, animalName);
}

void UpdateItemsManager::setItemUnlocked(const std::string& category, const std::string& animalName) {
    // Leaves before any flag is touched, so the unlock is not in the arrays afterwards; the
    // preference is the only trace of the postponed upload.
    if (!PlatformGamesService::LocalUserAuthenticated() || PlayerPrefs::GetInt("InternetReachable", 0) != 1) {
        PlayerPrefs::SetInt("syncAnmials", 1);
        return;
    }
    DBClassManager* db = FindObjectOfType<DBClassManager>();
    const int cat = animal_tables::CategoryOf(category);
    if (cat >= 0) {
        const int index = animal_tables::IndexOf(cat, animalName);
        if (int* flag = Flag(cat, index)) {
            *flag = 1;
            // The score manager on the same object is preferred over one found elsewhere in the
            // world.
            ScoreReportManager* scores = GetComponent<ScoreReportManager>();
            if (!scores) scores = FindObjectOfType<ScoreReportManager>();
            // Built from all flags rather than added to the old mask, so unlocking the same animal
            // twice gives the same value.
            const int mask =
                static_cast<int>(static_cast<uint32_t>(ScoreReportManager::itemsSummatory(Flags(cat))));
            if (scores) scores->itemsSum[static_cast<size_t>(cat)] = mask;
            if (db) {
                UserClass& user = db->userClassObject();
                // The order must match the category numbers in Flag: 2, for example, is
                // TempExoticArray and exoticAnimals. A category above 3 never indexes this array,
                // because Flag has already returned null for it.
                int* masks[] = {&user.farmAnimals, &user.wildAnimals, &user.exoticAnimals,
                                &user.exclusiveAnimals};
                *masks[cat] = mask;
            }
        } else {
            Log::Warning(Str("UpdateItemsManager: \"", animalName, "\" is not in the ", category,
                             " table; no mask changes"));
        }
    }
    if (db) db->PutUserRecord();
}

void UpdateItemsManager::SyncCharacters() {
    // A copy: an upload's callbacks never change the list, but a record may be unloaded.
    const std::vector<Ref<CharacterData>> records = characters;
    for (const auto& record : records) {
        if (!record) continue;
        // An animal with no saved preference reads as 0 and is skipped.
        if (PlayerPrefs::GetInt(record->animalName + "Item", 0) == 1)
            setItemUnlocked(record->type, record->animalName);
    }
}

namespace {
const auto regItems = ComponentType<UpdateItemsManager>("UpdateItemsManager")
                          .Method("SyncCharacters", &UpdateItemsManager::SyncCharacters);
}  // namespace
