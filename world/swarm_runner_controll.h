#pragma once
// SwarmRunnerControll, bound by the hub from the scene object "SwarmRunnerControll".
// Shell: the full behaviour belongs to the level-world subsystem.

#include "engine/core/component.h"

class SwarmRunnerControll : public engine::Component {};
