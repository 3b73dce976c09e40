#pragma once
// OpeningCluster, the intro platform that shows the start sign.
// Shell: the full behaviour belongs to the level-world subsystem.

#include "engine/core/component.h"

class OpeningCluster : public engine::Component {
public:
    virtual void ShowStartSign() {}
};
