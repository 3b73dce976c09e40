#pragma once
// KillsPlayerOnTouch: kills the herd member that touches it unless the herd is invulnerable.

#include "engine/core/component.h"

class KillsPlayerOnTouch : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Touch(engine::GameObject* other);
};
