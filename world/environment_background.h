#pragma once
// EnvironmentBackground: the background root holds one group of scrolling layers per environment
// ("Grass", "Snow", "Cheese"); the group of the level being played is shown, the others hidden.
// Before a level exists the "Grass" group shows (the menu).

#include "engine/core/component.h"

class EnvironmentBackground : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    void Show(const char* environment);
    bool chosen_ = false;
};
