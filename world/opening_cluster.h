#pragma once
// OpeningCluster: a level's opening cluster; it shows its start sign when the run starts.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class OpeningCluster : public engine::Component {
public:
    // Hidden until shown.
    engine::Ref<engine::GameObject> startSign;

    virtual void ShowStartSign();
};
