/*
 * Registers the animal record's fields by name and answers ownership from the player's saved
 * settings, not from the record.
 */
#include "run/character_data.h"

#include "engine/storage/player_prefs.h"

using namespace engine;

// Static, so a name is enough and no record has to be loaded. A missing key reads as 0, not owned,
// and so does a stored value other than 1.
bool CharacterData::IsOwned(const std::string& animalName) {
    return PlayerPrefs::GetInt(animalName + "Item", 0) == 1;
}

namespace {
const auto reg = ScriptableObjectType<CharacterData>("CharacterData")
                     .Field("animalName", &CharacterData::animalName)
                     .Field("type", &CharacterData::type)
                     .Field("cost", &CharacterData::cost)
                     .Field("id", &CharacterData::id)
                     .Field("isBundle", &CharacterData::isBundle)
                     .Field("discount", &CharacterData::discount)
                     .Field("lockedByLevel", &CharacterData::lockedByLevel)
                     .Field("levelNeededToUnlock", &CharacterData::levelNeededToUnlock)
                     .Field("lockedByGems", &CharacterData::lockedByGems)
                     .Field("gemsNeededToUnlock", &CharacterData::gemsNeededToUnlock)
                     .Field("blockedByDailyReward", &CharacterData::blockedByDailyReward);
}  // namespace
