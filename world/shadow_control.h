#pragma once
// ShadowControl: a member's shadow keeps its start rotation while the member turns. Also the
// marker by which the leader's shadow object (the power-up trail's parent) is found.

#include "engine/core/component.h"
#include "engine/core/math.h"

class ShadowControl : public engine::Component {
public:
    engine::Quaternion rotation;

    void Start() override;
    void LateUpdate() override;
};
