#pragma once
// UIBuyAnimal, the animal offer that pops up over the menu when the scene starts: one unowned
// animal the player can afford now, picked at random, offered through the screen manager's
// ConfirmationCharacter2. Without a candidate the editor's preset animal is offered; without
// either the offer stays closed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
class CharacterData;

class UIBuyAnimal : public engine::Component {
public:
    std::vector<engine::Ref<CharacterData>> allAnimalsData;
    std::vector<engine::Ref<CharacterData>> cheapAnimals;
    engine::Ref<CharacterData> selectedAnimal;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> animalName;
    engine::Ref<engine::GameObject> closeButton;

    void Start() override;

    // The records by ascending cost, equal costs in the reverse of their load order.
    static std::vector<engine::Ref<CharacterData>> ByCost(std::vector<engine::Ref<CharacterData>> records);
};
