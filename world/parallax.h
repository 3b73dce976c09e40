#pragma once
// Parallax, a background layer that scrolls with the run speed: at start it copies itself one
// layer width further along its axis, then moves both and puts the pair back one width whenever
// the layer has gone a width past its start, so the two tile without end.

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "world/object_bounds.h"

namespace engine {
class GameObject;
}

enum class PossibleDirections { Left = 0, Right = 1, Up = 2, Down = 3, Forwards = 4, Backwards = 5 };
TB_ENUM_RANGE(PossibleDirections, Left, Backwards)

class Parallax : public ObjectBounds {
public:
    float ParallaxSpeed = 0;
    PossibleDirections ParallaxDirection = PossibleDirections::Left;
    engine::Ref<engine::GameObject> _clone;
    engine::Vector3 _movement;
    engine::Vector3 _initialPosition;
    engine::Vector3 _newPosition;
    engine::Vector3 _direction;
    float _width = 0;

    void Start() override;
    void Update() override;
    virtual bool ShouldResetPosition();
};
