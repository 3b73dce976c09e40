#pragma once
// SwarmRunnerControll: answers nearest-platform queries over a pool's objects. A candidate
// carries a PlatformObjetsSpawner and is active; the best distance starts at 1000 and only a
// strictly nearer candidate replaces it, so ties keep the earlier object.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class MetadataObjectSpawned;

class SwarmRunnerControll : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    // The metadata is not consulted.
    engine::GameObject* nearestObjectLessUsedHelper(const engine::Vector3& position, const ObjectList& list,
                                                    MetadataObjectSpawned* metadata);
    engine::GameObject* nearestObject(const engine::Vector3& position, const ObjectList& list);
    engine::GameObject* nearestObjectRandomHelper(const engine::Vector3& position, const ObjectList& list);
    // The nearest single ground point among all candidates' points.
    engine::GameObject* nearestHelper(const engine::Vector3& position, const ObjectList& list);

    static constexpr float kSearchLimit = 1000;
};
