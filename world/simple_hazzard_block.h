#pragma once
// SimpleHazzardBlock: solid for the herd, until an invulnerable member (tagged
// "Invulnerability") runs into it: then everyone passes through.

#include "engine/core/component.h"

class SimpleHazzardBlock : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
