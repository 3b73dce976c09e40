#pragma once
// CameraBehavior, the run camera's follow behaviour; the end of a level switches it off.
// Shell: the following belongs to the level-world subsystem.

#include "engine/core/component.h"

class CameraBehavior : public engine::Component {};
