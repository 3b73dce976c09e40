#pragma once
// MovingObject: moves its object towards the herd by its own speed times the run speed, or sits
// on its follow target. The pools, spawners and recyclers around it belong to the level world.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class MovingObject : public engine::Component {
public:
    float Speed = 0;
    float minExtraSpeed = 0;
    float maxExtraSpeed = 0;
    float Acceleration = 0;
    engine::Vector3 Direction{-1, 0, 0};
    bool DirectionCanBeChangedBySpawner = true;
    engine::Ref<engine::GameObject> followTarget;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    virtual void Move();
    virtual void SetDirection(const engine::Vector3& direction);
    void Follow();
    engine::Vector3 Movement() const { return _movement; }

    // The run speed (the level manager's Speed); the run code installs it. Without one the factor
    // is 1.
    static std::function<float()>& RunSpeed();

    engine::Vector3 _movement;
    float _initialSpeed = 0;
};
