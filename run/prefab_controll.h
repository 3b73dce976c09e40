#pragma once
// PrefabControll, on the scene object "PrefabControll": the fruit templates and the herd
// members' body materials by colour id.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Material;
}

class PrefabControll : public engine::Component {
public:
    // Fruit templates by colour id.
    std::vector<engine::Ref<engine::GameObject>> matchersObjects;
    // Element k: the body material of a member of colour id k.
    std::vector<engine::Ref<engine::Material>> materialsCharacter;
    // The body material of a neutral member (any negative id).
    engine::Ref<engine::Material> neutralCharacter;

    // The material of a colour id: neutralCharacter for a negative id, else materialsCharacter[id].
    // Null, with a log line naming the id, when that material is missing.
    engine::Material* MaterialForColourId(int colourId) const;
};
