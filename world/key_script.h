#pragma once
// KeyScript: the key a member picks up for the switches that need one.

#include "engine/core/component.h"

class KeyScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
