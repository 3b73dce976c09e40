#pragma once
// SimpleObjectPooler, a pool of object templates (the fruit pool's templates are ordered by
// colour id). Shell: the full pool belongs to the level-world subsystem.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class SimpleObjectPooler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> GameObjectsToPool;
};
