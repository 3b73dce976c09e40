#pragma once
// LevelPrefab, the root of a level template: its timeline and spawners.
// Shell: the full level building belongs to the level-world subsystem.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "world/timer_control.h"

class LevelPrefab : public engine::Component {
public:
    engine::Ref<TimerControl> timerControl;
    std::vector<engine::Ref<engine::GameObject>> spawners;
};
