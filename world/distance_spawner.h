#pragma once
// DistanceSpawner, a spawner driven by the run's distance; the run switches one off.
// Shell: the full spawner belongs to the level-world subsystem.

#include "engine/core/component.h"

class DistanceSpawner : public engine::Component {};
