/*
 * Builds tweens that carry one value of a graphic, sprite, canvas group, material or rect
 * transform to an end value. Each public function pairs a getter with a setter for that value and
 * passes both to Drive, which holds the target through a Ref and sets it as the tween's target.
 * The setters write straight to the object, so two tweens on the same value overwrite each other.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Reads and writes through a reference that may die while the tween runs.
template <typename T, typename V, typename Get, typename Set>
TweenRef Drive(T* target, V end, float duration, Get get, Set set) {
    // A null target creates no tween, and the caller gets a default-constructed TweenRef.
    if (!target) return {};
    Ref<T> ref(target);
    // V is deduced from end, so the getter and setter must work in that type: float for a fade,
    // Color for a colour.
    return Tween::To<V>([ref, get] { return get(*ref); }, [ref, set](V v) { set(*ref, v); }, end, duration)
        .SetTarget(target);
}
}  // namespace

TweenRef TweenColor(Graphic* g, Color end, float duration) {
    return Drive(
        g, end, duration, [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; });
}

// Writes alpha alone, so red, green and blue can change meanwhile. TweenColor on the same graphic
// writes alpha too.
TweenRef TweenFade(Graphic* g, float endAlpha, float duration) {
    return Drive(
        g, endAlpha, duration, [](Graphic& x) { return x.color.a; },
        [](Graphic& x, float a) { x.color.a = a; });
}

TweenRef TweenColor(SpriteRenderer* r, Color end, float duration) {
    return Drive(
        r, end, duration, [](SpriteRenderer& x) { return x.color; },
        [](SpriteRenderer& x, Color c) { x.color = c; });
}

TweenRef TweenFade(SpriteRenderer* r, float endAlpha, float duration) {
    return Drive(
        r, endAlpha, duration, [](SpriteRenderer& x) { return x.color.a; },
        [](SpriteRenderer& x, float a) { x.color.a = a; });
}

TweenRef TweenFade(CanvasGroup* g, float endAlpha, float duration) {
    return Drive(
        g, endAlpha, duration, [](CanvasGroup& x) { return x.alpha; },
        [](CanvasGroup& x, float a) { x.alpha = a; });
}

// The lambdas copy property because they outlive this call, and the caller's string may not.
TweenRef TweenColor(Material* m, Color end, float duration, const std::string& property) {
    return Drive(
        m, end, duration, [property](Material& x) { return x.GetColor(property); },
        [property](Material& x, Color c) { x.SetColor(property, c); });
}

TweenRef TweenFade(Material* m, float endAlpha, float duration, const std::string& property) {
    return Drive(
        m, endAlpha, duration, [property](Material& x) { return x.GetColor(property).a; },
        [property](Material& x, float a) {
            // The colour is read afresh at each step, so only alpha is replaced: (1, 0.5, 0, 1) at
            // a step value of 0.25 becomes (1, 0.5, 0, 0.25).
            Color c = x.GetColor(property);
            c.a = a;
            x.SetColor(property, c);
        });
}

// Here property comes before end, unlike in the colour and fade versions.
TweenRef TweenFloat(Material* m, const std::string& property, float end, float duration) {
    return Drive(
        m, end, duration, [property](Material& x) { return x.GetFloat(property); },
        [property](Material& x, float v) { x.SetFloat(property, v); });
}

TweenRef TweenAnchorPos(RectTransform* r, Vector2 end, float duration) {
    return Drive(
        r, end, duration, [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}

// The end value is a sizeDelta, not a final width and height.
TweenRef TweenSize(RectTransform* r, Vector2 end, float duration) {
    return Drive(
        r, end, duration, [](RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}

}  // namespace engine
