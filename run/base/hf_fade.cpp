/*
 * Runs fades as routines that write one eased step per frame and then the exact end value. For the
 * colour fades only the alpha is eased, from the target's current alpha; red, green and blue jump
 * to the new colour at the first step. A target may be destroyed during a wait, so each routine
 * tests it again after resuming and before touching it.
 */
#include "run/base/hf_fade.h"

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

using namespace engine;

namespace {

// Eases with 3t² - 2t³ after clamping t to 0..1, so a late frame can't overshoot. From 1 to 0 at t
// = 0.25 the weight is 0.15625 and the result 0.84375.
float SmoothStep(float from, float to, float t) {
    t = Mathf::Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

Color WithAlpha(const Color& c, float a) {
    return Color{c.r, c.g, c.b, a};
}

// Images and labels fade their own colour.
template <typename G>
Routine FadeGraphic(Ref<G> target, float duration, Color color) {
    if (!target) co_return;
    const float a0 = target->color.a;
    float t = 0;
    while (true) {
        target->color = WithAlpha(color, SmoothStep(a0, color.a, t));
        co_await NextFrame();
        if (!target) co_return;
        t += Time::deltaTime() / duration;
        if (t >= 1) break;
    }
    target->color = color;
}

}  // namespace

Routine HFFade::FadeImage(Ref<Image> target, float duration, Color color) {
    return FadeGraphic<Image>(std::move(target), duration, color);
}

Routine HFFade::FadeText(Ref<Text> target, float duration, Color color) {
    return FadeGraphic<Text>(std::move(target), duration, color);
}

Routine HFFade::FadeCanvasGroup(Ref<CanvasGroup> target, float duration, float targetAlpha) {
    if (!target) co_return;
    const float a0 = target->alpha;
    float t = 0;
    // Time is added before the wait here, so the frame that starts the fade already counts.
    while (t < 1) {
        target->alpha = SmoothStep(a0, targetAlpha, t);
        t += Time::deltaTime() / duration;
        co_await NextFrame();
        if (!target) co_return;
    }
    target->alpha = targetAlpha;
}

Routine HFFade::FadeSprite(Ref<SpriteRenderer> target, float duration, Color color) {
    if (!target) co_return;
    const float a0 = target->material()->color().a;
    float t = 0;
    while (true) {
        target->material()->SetColor(WithAlpha(color, SmoothStep(a0, color.a, t)));
        co_await NextFrame();
        if (!target) co_return;
        t += Time::deltaTime() / duration;
        if (t >= 1) break;
    }
    target->material()->SetColor(color);
}
