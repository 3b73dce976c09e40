// Rect transforms, canvases and their scaling, and the conversions between screen, world and
// canvas points.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/ui_module.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(RectTransform, AnchorsPivotPositionAndSize) {
    TestWorld tw;
    RectTransform* parent = MakeRect(tw, "Parent", nullptr, {}, {400, 300});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        Vector2 wantSize, wantLocal;
    };
    const Case cases[] = {
        // Centred anchors: the pivot sits at the parent's centre plus the anchored position.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        // Anchored to the bottom-left corner with the pivot at the child's corner.
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {100, 50}, {-195, -145}},
        // Stretched across the parent, 20 smaller each way.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {360, 260}, {0, 0}},
        // Stretched horizontally along the top edge, pivot at the top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {400, 30}, {0, 140}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(tw, "Child", parent);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->rect();
        ExpectNear({r.width, r.height}, c.wantSize);
        ExpectNear(rt->localPosition(), c.wantLocal);
        ExpectNear({r.x, r.y}, {-c.pivot.x * c.wantSize.x, -c.pivot.y * c.wantSize.y});
    }
}

TEST(RectTransform, PositionAndAnchoredPositionStayInStep) {
    TestWorld tw;
    RectTransform* parent = MakeRect(tw, "Parent", nullptr, {}, {400, 300});
    RectTransform* rt = MakeRect(tw, "Child", parent);
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-50, -40});
    ExpectNear(rt->localPosition(), {150, 110});
    // Moving the transform (as a tween of the local position does) moves the anchored position.
    rt->SetLocalPosition({100, 100, 0});
    ExpectNear(rt->anchoredPosition(), {-100, -50});
    // The parent grows: the child keeps its place relative to the corner.
    parent->SetSizeDelta({600, 300});
    ExpectNear(rt->localPosition(), {200, 100});
    // Re-parenting without keeping the world place keeps the anchored position.
    RectTransform* other = MakeRect(tw, "Other", nullptr, {}, {200, 200});
    rt->SetParent(other, false);
    rt->LayoutTree();
    ExpectNear(rt->anchoredPosition(), {-100, -50});
    ExpectNear(rt->localPosition(), {0, 50});
    // A copy keeps the anchors and the anchored position.
    GameObject* copy = Instantiate(rt->gameObject(), other);
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(crt, nullptr);
    ExpectNear(crt->anchoredPosition(), {-100, -50});
    ExpectNear(crt->anchorMin(), {1, 1});
    // Offsets are the edges relative to the anchors.
    crt->SetOffsetMin({-150, -150});
    ExpectNear(crt->offsetMin(), {-150, -150});
    ExpectNear(crt->offsetMax(), rt->offsetMax());
}

// A new parent lays the canvases out again only where it can change a rect transform's layout:
// plain objects moving among plain parents (effects, pooled objects) leave them alone.
TEST(RectTransform, OnlyNewParentsThatTouchRectTransformsCountForTheLayout) {
    TestWorld tw;
    RectTransform* canvasRoot = MakeRect(tw, "Root", nullptr, {}, {400, 300});
    Transform* inCanvas = tw.Make("PlainInCanvas", canvasRoot->gameObject())->transform();
    Transform* a = tw.Make("A")->transform();
    Transform* b = tw.Make("B")->transform();
    Transform* plain = tw.Make("Plain")->transform();
    Transform* holder = tw.Make("Holder")->transform();
    MakeRect(tw, "Label", holder);
    RectTransform* rect = MakeRect(tw, "Rect", nullptr);
    struct Move {
        const char* what;
        Transform* moved;
        Transform* to;
        bool counts;
    };
    const Move moves[] = {{"plain between plain parents", plain, a, false},
                          {"plain again", plain, b, false},
                          {"plain into a canvas below a plain child", plain, inCanvas, true},
                          {"plain out of it", plain, a, true},
                          {"holder of a rect between plain parents", holder, a, true},
                          {"a rect", rect, b, true},
                          {"plain under a rect", plain, rect, true}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        const uint64_t before = Transform::layoutParentChangeCount();
        m.moved->SetParent(m.to, false);
        EXPECT_EQ(Transform::layoutParentChangeCount() != before, m.counts);
    }
}

TEST(Canvas, ScalingFromAReferenceResolution) {
    TestWorld tw;
    Screen::SetSize(1600, 900);
    Canvas* c = MakeOverlayCanvas(tw);
    auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    struct Case {
        float match, want;
    };
    const Case cases[] = {{0, 2.0f}, {1, 1.5f}, {0.5f, std::pow(2.0f, (1 + std::log2(1.5f)) / 2)}};
    for (const Case& k : cases) {
        scaler->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFactor(), k.want, 1e-4f);
        c->UpdateRootTransform();
        Rect r = c->rectTransform()->rect();
        EXPECT_NEAR(r.width * k.want, 1600, 0.01f);
        EXPECT_NEAR(r.height * k.want, 900, 0.01f);
    }
    // An overlay canvas's world units are pixels: its centre is the screen's.
    ExpectNear(c->transform()->position(), {800, 450});
    Screen::SetSize(1280, 720);
}

TEST(RectTransformUtility, ConversionsWithACameraCanvas) {
    TestWorld tw;
    Screen::SetSize(1280, 720);
    GameObject* camGo = tw.Make("UICamera");
    camGo->transform()->SetPosition({0, 100, -50});
    auto* cam = camGo->AddComponent<Camera>();
    Canvas* c = MakeOverlayCanvas(tw);
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Ref<Camera>(cam);
    c->planeDistance = 10;
    RectTransform* panel = MakeRect(tw, "Panel", c->transform(), {200, 100}, {100, 100});
    tw.world().GetModule<UIModule>()->LayoutAll();
    // The canvas spans the camera's view at its plane distance.
    Vector3 corners[4];
    c->rectTransform()->GetWorldCorners(corners);
    Vector2 bl = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    Vector2 tr = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    ExpectNear(bl, {0, 0}, 0.05f);
    ExpectNear(tr, {1280, 720}, 0.05f);
    // Canvas units are screen pixels at scale 1.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, panel->position());
    ExpectNear(screen, {840, 460}, 0.05f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {850, 440}, cam, local));
    ExpectNear(local, {10, -20}, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {880, 500}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {900, 500}, cam));
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(panel, {840, 460}, cam, world));
    EXPECT_NEAR((world - panel->position()).Magnitude(), 0, 1e-3f);
    // An overlay takes screen points as they are.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 0}), {12, 34});
}

}  // namespace
}  // namespace engine
