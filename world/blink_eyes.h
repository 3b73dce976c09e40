#pragma once
// BlinkEyes, the eye blink of an animal model.
// Shell: the blinking belongs to the level-world subsystem.

#include "engine/core/component.h"

class BlinkEyes : public engine::Component {};
