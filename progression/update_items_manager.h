#pragma once
// UpdateItemsManager, on "SocialPrefab": mirrors the owned animals into the user record's four
// category masks and uploads it. The flag arrays start empty with every scene, so a mask holds
// the animals recorded since the scene started; SyncCharacters brings it up to every owned one.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class CharacterData;

class UpdateItemsManager : public engine::Component {
public:
    // Every animal record of "CharacterSO", loaded when the component wakes.
    std::vector<engine::Ref<CharacterData>> characters;
    std::array<int, 21> TempFarmArray{};
    std::array<int, 18> TempWildArray{};
    std::array<int, 20> TempExoticArray{};
    std::array<int, 7> TempExclusiveArray{};

    void Awake() override;

    // Only when the animal's "Item" preference is 1. Note the order: name first.
    virtual void CharacterBuyed(const std::string& animalName, const std::string& category);
    // Signed out or offline ("InternetReachable" not 1): "syncAnmials" = 1. Otherwise the animal's
    // flag and its category's mask are set and the user record is PUT (for any type).
    virtual void setItemUnlocked(const std::string& category, const std::string& animalName);
    // setItemUnlocked for every owned animal record, in list order: one PUT each.
    virtual void SyncCharacters();

    // The flag array of a category number, empty for any other number.
    std::vector<int> Flags(int category) const;

private:
    int* Flag(int category, int index);
};
