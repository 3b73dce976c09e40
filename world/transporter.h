#pragma once
// Transporter: a track that stops the member landing on it and pushes it along its direction
// (its MetadataObjectSpawned's `forceInfluenceDirection`, else +x) while it rides.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

class Transporter : public engine::Component {
public:
    float trackForce = 0;
    // Stored, not consulted.
    bool tracking = false;
    engine::Ref<engine::GameObject> p;
    engine::Ref<engine::Rigidbody> rb;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};
