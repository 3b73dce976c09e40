#pragma once
// FlagItem and ColorBallScript: pickups of the weekly tournament that count towards the week's
// flags. They move themselves at the run speed; the colour ball is taken by the leader only and
// also counts towards the endless run's colour balls.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "world/moving_object.h"

class FlagItem : public engine::Component {
public:
    engine::Ref<MovingObject> speed;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void destroyMatchObject();
};

class ColorBallScript : public engine::Component {
public:
    engine::Ref<engine::Transform> sphere;
    // Degrees per second.
    float rotationSpeed = 10;
    engine::Ref<MovingObject> speed;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void destroyMatchObject();
};
