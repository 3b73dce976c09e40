#pragma once
// OutOfBoundsRecycle: returns its pooled object once it has left the level manager's recycle
// bounds by more than a distance.

#include "engine/core/component.h"

class OutOfBoundsRecycle : public engine::Component {
public:
    float DestroyDistanceBehindBounds = 5;

    void Update() override;
};
