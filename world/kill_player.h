#pragma once
// KillPlayer: the common deadly hazard (saws, cube bombs, flying bombs, mines, punches, acid).
// Its kind comes from its object's name; every touch by a herd member counts towards the
// hazard statistics, and kills the member unless the herd is protected.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

class KillPlayer : public engine::Component {
public:
    // Set from the object's name when the scene's objects start.
    bool saw = false;
    bool cubeBomb = false;
    bool acid = false;
    bool doubleCubeBomb = false;
    bool flyingBomb = false;
    bool mine = false;
    bool punch = false;
    // The counters' new values.
    int sawDestroyCount = 0;
    int cubeBombDestroyCount = 0;
    int flyingBombDestroyCount = 0;
    int mineDestroyCount = 0;
    engine::Ref<engine::BoxCollider> sawCollider;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
