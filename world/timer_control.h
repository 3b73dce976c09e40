#pragma once
// TimerControl, a level's spawn timeline.
// Shell: the full timeline belongs to the level-world subsystem.

#include "engine/core/component.h"

class TimerControl : public engine::Component {
public:
    virtual void InitTimer() {}
};
