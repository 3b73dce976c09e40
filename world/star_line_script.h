#pragma once
// StarLineScript: the start line; the herd crossing it starts the distance count.

#include "engine/core/component.h"

class StarLineScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
