#pragma once
// PlatformObjetsSpawner: the ground points of a platform. Its presence also marks a pooled
// object as a platform that spawned objects are anchored to.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class PlatformObjetsSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> helpersForGround;

    // One ground point's object, never the last of two or more; null without points.
    engine::GameObject* GetRandHelper();
};
