#pragma once
// MatchObject, a fruit pickup: its colour id (its kind is its object tag).
// Shell: the pickup belongs to the level-world subsystem; here removing it just destroys it.

#include "engine/core/component.h"

class MatchObject : public engine::Component {
public:
    int id = 0;

    virtual void destroyMatchObject();
};
