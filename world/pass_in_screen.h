#pragma once
// PassInScreen: every duration + delayBetweenLoops one of the decorative objects, drawn at random,
// flies from startPos along a curved path through three way points.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class PassInScreen : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> spawnableObjects;
    std::vector<engine::Ref<engine::Transform>> transformPoints;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    float duration = 22;
    float delayBeforeStart = 5;
    float delayBetweenLoops = 0;
    engine::Ref<engine::Transform> currentObject;
    std::array<engine::Vector3, 3> pathPoints{};
    float startTime = 0;

    void Start() override;

private:
    engine::Routine Loop();
};
