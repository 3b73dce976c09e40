#pragma once
// ShadowControl, a member's shadow object (power-up effects are parented to it).
// Shell: the full behaviour belongs to the level-world subsystem.

#include "engine/core/component.h"

class ShadowControl : public engine::Component {};
