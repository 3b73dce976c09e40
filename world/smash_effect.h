#pragma once
// SmashEffect, added to a member's model when a hazard hits it.
// Shell: the full smash flight belongs to the level-world subsystem.

#include "engine/core/component.h"
#include "engine/core/math.h"

class SmashEffect : public engine::Component {
public:
    virtual void ActivateSmash(engine::Vector3 hazzardPosition) {}
};
