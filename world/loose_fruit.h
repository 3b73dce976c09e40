#pragma once
// LooseFruit: a fruit the leader drops when its colour run breaks. It drifts with the world,
// turns downward after 0.1 s and is destroyed 1 s later.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "world/moving_object.h"

class LooseFruit : public engine::Component {
public:
    engine::Ref<MovingObject> moving;

    void Start() override;
    engine::Routine Fall();
};
