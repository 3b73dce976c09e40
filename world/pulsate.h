#pragma once
// Pulsate: the object breathes in size between its start scale plus and minus pulseScale.

#include "engine/core/component.h"

class Pulsate : public engine::Component {
public:
    float pulseScale = 0.1f;
    float pulseDuration = 1.0f;
    float startScale = 1.0f;

    void Start() override;

private:
    engine::Routine Pulse();
};
