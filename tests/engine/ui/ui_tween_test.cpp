// Tweens of interface and material values belong to the element's object.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

// Starts a tween on an image, a canvas group, a rect transform and a material, lets the world run
// past their shared 0.5 s and checks that each value rests on its end. A second fade is then
// killed partway, through the game object that owns the image, to check that the alpha stays where
// it was.
TEST(UiTweens, FadeColourPositionSizeAndMaterialValues) {
    TestWorld tw;
    Canvas* c = MakeOverlayCanvas(tw);
    Image* img = MakeImage(tw, "Logo", c->transform(), {0, 0}, {100, 100});
    img->color.a = 0;
    auto* group = c->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* slot = img->rectTransform();
    Material m("Lit");
    TweenFade(img, 1, 0.5f);
    TweenFade(group, 0.2f, 0.5f);
    TweenAnchorPos(slot, {100, -50}, 0.5f).SetSnapping();
    TweenSize(slot, {200, 40}, 0.5f);
    TweenFloat(&m, "_FlashAmount", 1, 0.5f);
    TweenColor(&m, Color::red(), 0.5f);
    tw.RunFor(0.6);
    EXPECT_NEAR(img->color.a, 1, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_EQ(slot->anchoredPosition(), Vector2(100, -50));
    EXPECT_EQ(slot->sizeDelta(), Vector2(200, 40));
    EXPECT_NEAR(m.GetFloat("_FlashAmount"), 1, 1e-4f);
    EXPECT_EQ(m.color(), Color::red());
    // Killing the object's tweens stops the ones on its image.
    TweenFade(img, 0, 1);
    tw.RunFor(0.2);
    Tween::Kill(img->gameObject());
    float a = img->color.a;
    tw.RunFor(0.5);
    EXPECT_EQ(img->color.a, a);
    // Only 0.2 s of the 1 s fade had run, so the alpha must still be above zero; otherwise the
    // equality above could hold just because the fade was over.
    EXPECT_GT(a, 0.0f);
}

}  // namespace
}  // namespace engine
