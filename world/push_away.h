#pragma once
// PushAway: throws the member it hits up and back, free of its constraints; it dies shortly
// after.

#include "engine/core/component.h"

class PushAway : public engine::Component {
public:
    int force = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
