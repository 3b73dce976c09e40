#pragma once
// SlowMotionZone: while the leader is inside, the game slows to `minSpeed`; elsewhere it eases
// back to normal speed. It acts only while a run is being played (never behind the pause).

#include "engine/core/component.h"

class SlowMotionZone : public engine::Component {
public:
    float minSpeed = 0.3f;
    // Per second of real time, despite the names.
    float amountPerFrameForReduceSpeed = 1;
    float amountPerFrameForIncreaseSpeed = 1;
    bool scaling = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;
};
