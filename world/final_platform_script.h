#pragma once
// FinalPlatformScript: the level's end platform takes the material and decoration of the
// level's environment when it starts (entries 2, 1, 0 for Snow, Grass, Cheese).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Material;
}
class LevelPrefab;

class FinalPlatformScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Material>> mat;
    std::vector<engine::Ref<engine::GameObject>> decoratives;
    engine::Ref<LevelPrefab> level;

    void Start() override;
};
