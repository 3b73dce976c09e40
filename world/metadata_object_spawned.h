#pragma once
// MetadataObjectSpawned: on a template, tells the spawners how to treat its objects.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class MetadataObjectSpawned : public engine::Component {
public:
    // When anchored: put the object at the platform's height.
    bool forceGroundedOnY = false;
    // When anchored: ride the platform (followTarget); hidden when there is none.
    bool forceGroundedOnX = false;
    bool takeRotationIfGroundedX = true;
    // The spawner leaves the template's scale alone.
    bool freezeScale = false;
    // Stored, not read by the spawners.
    bool canShareAnchorHelper = false;
    // A direction marker the transporter reads.
    engine::Ref<engine::Transform> forceInfluenceDirection;
};
