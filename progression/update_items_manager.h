#pragma once
// UpdateItemsManager, the owned-animal masks of the user record (on "SocialPrefab").
// Shell: the masks and their upload belong to the progression subsystem.

#include <string>

#include "engine/core/component.h"

class UpdateItemsManager : public engine::Component {
public:
    virtual void CharacterBuyed(const std::string& animalName, const std::string& category) {}
    virtual void setItemUnlocked(const std::string& category, const std::string& animalName) {}
};
