#pragma once
// ReactivateOnSpawn: on a child of a pooled object (a pickup on a platform, say), so that the
// spawner shows it again each time the object is taken out.

#include "engine/core/component.h"

class ReactivateOnSpawn : public engine::Component {
public:
    bool ShouldReactivate = true;

    virtual void Reactivate();
};
