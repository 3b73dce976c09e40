#pragma once
// Line trails. TrailController: points at least minimumVertexDistance apart that live `lifetime`
// seconds and drift against `velocity`, with a live head at the object. TrailControllerB: a
// fixed number of vertices that follow the object with spring-smoothed lag.

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
}

class TrailController : public engine::Component {
public:
    float lifetime = 5;
    float minimumVertexDistance = 0.1f;
    engine::Vector3 velocity;
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vector3> points;
    std::deque<float> spawnTimes;

    void Awake() override;
    void Update() override;
};

enum class LocalDirections { XAxis = 0, YAxis = 1, ZAxis = 2 };
TB_ENUM_RANGE(LocalDirections, XAxis, ZAxis)

class TrailControllerB : public engine::Component {
public:
    int trailResolution = 10;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Vector3> lineSegmentPositions;
    std::vector<engine::Vector3> lineSegmentVelocities;
    float offset = 0.5f;
    engine::Vector3 facingDirection;
    LocalDirections localDirectionToUse = LocalDirections::XAxis;
    float lagTime = 0.1f;
    int offsetLagPosition = 0;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 Facing();
};
