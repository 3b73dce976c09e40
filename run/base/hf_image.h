#pragma once
// Colour flicker of a renderer's material (the kit's sample characters use it).

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Renderer;
}

class HFImage {
public:
    // Alternates the material colour between the flicker colour and the initial one every
    // flickerSpeed seconds for flickerDuration seconds of game time, then leaves the initial one.
    static engine::Routine Flicker(engine::Ref<engine::Renderer> renderer, engine::Color initialColor,
                                   engine::Color flickerColor, float flickerSpeed, float flickerDuration);
};
