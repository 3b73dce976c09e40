/*
 * Switches a renderer's material between two colours on a timer, testing after each wait that the
 * renderer still exists.
 */
#include "run/base/hf_image.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

using namespace engine;

Routine HFImage::Flicker(Ref<Renderer> renderer, Color initialColor, Color flickerColor, float flickerSpeed,
                         float flickerDuration) {
    if (!renderer) co_return;
    Material* material = renderer->material();
    if (!material || !material->HasProperty("_Color") || initialColor == flickerColor) co_return;
    const double stopTime = Time::clock().time + flickerDuration;
    // The end time is tested once per pair of waits: with a speed of 0.2 and a duration of 0.5,
    // two pairs run and it ends near 0.8 s.
    while (Time::clock().time < stopTime) {
        renderer->material()->SetColor(flickerColor);
        co_await WaitForSeconds(flickerSpeed);
        if (!renderer) co_return;
        renderer->material()->SetColor(initialColor);
        co_await WaitForSeconds(flickerSpeed);
        if (!renderer) co_return;
    }
    renderer->material()->SetColor(initialColor);
}
