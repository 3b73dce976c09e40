#pragma once
// CharacterData: the record of one animal, one asset per animal in the resources folder
// "CharacterSO" (loaded with Resources::LoadAll<CharacterData>("CharacterSO")). The animal's
// name is also its text key, the suffix of its model "CharacterPrefabs/Character_" + name and
// the stem of its ownership key name + "Item" (1 = owned).

#include <string>

#include "engine/assets/scriptable_object.h"

class CharacterData : public engine::ScriptableObject {
public:
    std::string animalName;
    // "Farm", "Wild", "Exotic" or "Exclusive".
    std::string type;
    // 0 or less counts as owned in the store.
    int cost = 0;
    int id = 0;
    // Not sold for coins; treated as owned.
    bool isBundle = false;
    int discount = 0;
    bool lockedByLevel = false;
    int levelNeededToUnlock = 0;
    bool lockedByGems = false;
    // Gems won ("GemsGotted") at which the animal becomes owned.
    int gemsNeededToUnlock = 0;
    bool blockedByDailyReward = false;

    // Whether the animal's ownership key name + "Item" holds 1.
    static bool IsOwned(const std::string& animalName);
};
