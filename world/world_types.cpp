// Registration of the level-world classes the run code uses, with their scene fields.

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "world/blink_eyes.h"
#include "world/camera_behavior.h"
#include "world/distance_spawner.h"
#include "world/effect_visual_controller.h"
#include "world/moving_object.h"
#include "world/parallax.h"
#include "world/poolable_object.h"
#include "world/sfx_controll.h"
#include "world/shadow_control.h"
#include "world/simple_object_pooler.h"
#include "world/smash_effect.h"
#include "world/swarm_runner_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

// Registers MovingObject and its tunable fields with the type registry while static objects are
// initialised; the constant exists for that side effect. Each string is paired with a member
// pointer, so renaming a C++ member leaves the registered name intact, whereas changing a string
// breaks the match with data stored under the old name.
const auto regMoving =
    ComponentType<MovingObject>("MovingObject")
        .Field("Speed", &MovingObject::Speed)
        .Field("minExtraSpeed", &MovingObject::minExtraSpeed)
        .Field("maxExtraSpeed", &MovingObject::maxExtraSpeed)
        .Field("Acceleration", &MovingObject::Acceleration)
        .Field("Direction", &MovingObject::Direction)
        .Field("DirectionCanBeChangedBySpawner", &MovingObject::DirectionCanBeChangedBySpawner)
        .Field("followTarget", &MovingObject::followTarget);

}  // namespace
