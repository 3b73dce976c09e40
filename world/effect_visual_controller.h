#pragma once
// EffectVisualController, the look of a power-up effect.
// Shell: the full behaviour belongs to the level-world subsystem.

#include "engine/core/component.h"

class EffectVisualController : public engine::Component {};
