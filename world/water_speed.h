#pragma once
// WaterSpeed: hands a flow speed to the water material's "_FlowSpeedY" every frame.

#include "engine/core/component.h"

class WaterSpeed : public engine::Component {
public:
    float MinimumWaterSpeed = 0;
    float MaximumWaterSpeed = 0;
    float _levelSpeed = 0;
    float _minLevelSpeed = 0;
    float _maxLevelSpeed = 0;
    float _newSpeed = 0;

    void Start() override;
    void Update() override;
};
