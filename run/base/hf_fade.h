#pragma once
// Fade routines of the kit: a colour (image, label, sprite material) or a canvas group's alpha
// eased with SmoothStep over a duration of game time. Each ends quietly when its target goes.
//
//   StartRoutine(HFFade::FadeCanvasGroup(group, 1.0f, 0.0f));

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Image;
class Text;
class SpriteRenderer;
class CanvasGroup;
}  // namespace engine

class HFFade {
public:
    static engine::Routine FadeImage(engine::Ref<engine::Image> target, float duration, engine::Color color);
    static engine::Routine FadeText(engine::Ref<engine::Text> target, float duration, engine::Color color);
    static engine::Routine FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration,
                                      engine::Color color);
    static engine::Routine FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                           float targetAlpha);
};
