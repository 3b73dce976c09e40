#pragma once
// CarHazard: crashes once (sound and effect at the first contact); it kills nobody itself.

#include "engine/core/component.h"

class CarHazard : public engine::Component {
public:
    // Not cleared on reuse.
    bool hit = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
