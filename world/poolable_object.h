#pragma once
// PoolableObject, the component of every pooled object.
// Shell: recycling belongs to the level-world subsystem.

#include "engine/core/component.h"

class PoolableObject : public engine::Component {};
