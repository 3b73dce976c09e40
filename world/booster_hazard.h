#pragma once
// BoosterHazard: speeds the run up once in its object's life, with speed lines on the leader.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class BoosterHazard : public engine::Component {
public:
    int maxSpeed = 20;
    // Not cleared on reuse: a booster fires once in its life.
    bool boosted = false;
    engine::Ref<engine::GameObject> speedLinesFX;

    void OnTriggerEnter(engine::Collider* other) override;
};
