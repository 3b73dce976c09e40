#pragma once
// Tweens of interface and material values, on top of engine/tween: each returns the tween's
// handle (ease, delay, callbacks as usual) and belongs to the element's object (a material's
// tweens belong to the material), so Tween::Kill(object) stops them.

#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class SpriteRenderer;

// Colour and alpha of images and labels (any graphic).
TweenRef TweenColor(Graphic* graphic, Color end, float duration);
TweenRef TweenFade(Graphic* graphic, float endAlpha, float duration);
// A sprite renderer's colour.
TweenRef TweenColor(SpriteRenderer* renderer, Color end, float duration);
TweenRef TweenFade(SpriteRenderer* renderer, float endAlpha, float duration);
// A canvas group's alpha.
TweenRef TweenFade(CanvasGroup* group, float endAlpha, float duration);
// Material colour (default "_Color") and float properties.
TweenRef TweenColor(Material* material, Color end, float duration, const std::string& property = "_Color");
TweenRef TweenFade(Material* material, float endAlpha, float duration,
                   const std::string& property = "_Color");
TweenRef TweenFloat(Material* material, const std::string& property, float end, float duration);
// A rect transform's anchored position and size.
TweenRef TweenAnchorPos(RectTransform* rect, Vector2 end, float duration);
TweenRef TweenSize(RectTransform* rect, Vector2 end, float duration);

}  // namespace engine
