#pragma once
// GravityTest: the leader entering flips the world's gravity up, and back down at the next one.

#include "engine/core/component.h"

class GravityTest : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    static constexpr float kGravity = 50;
};
