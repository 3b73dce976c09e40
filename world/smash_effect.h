#pragma once
// SmashEffect, added to a member's model when a hazard hits it: the member tumbles away from the
// hazard, trailing smoke, and bursts at the screen edge when the effects hub sees it leave.

#include "engine/core/component.h"
#include "engine/core/math.h"

class SmashEffect : public engine::Component {
public:
    virtual void ActivateSmash(engine::Vector3 hazzardPosition);
    void CompleteMoveCallback();
    // Hands the member to the effects hub's tracking, then waits.
    engine::Routine Explosion(float wait);
};
