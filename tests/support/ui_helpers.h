#pragma once
// Building interfaces in code and poking them with the pointer, for interface tests and game
// tests of screens. Header-only; the test program links engine_ui.
//
//   Canvas* canvas = MakeOverlayCanvas(tw);
//   Image* panel = MakeImage(tw, "Panel", canvas->transform(), {0, 0}, {400, 300});
//   ClickAt(tw, {640, 360});   // press and release there, one frame each

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/support/test_world.h"

namespace engine::testing {

// An object with a rect transform under a parent: centred anchors, this position and size.
inline RectTransform* MakeRect(TestWorld& tw, const std::string& name, Transform* parent, Vector2 pos = {},
                               Vector2 size = {100, 100}) {
    GameObject* go = tw.Make(name, parent ? parent->gameObject() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A screen-space overlay canvas (scale 1) covering the screen.
inline Canvas* MakeOverlayCanvas(TestWorld& tw, const std::string& name = "Canvas", int sortingOrder = 0) {
    RectTransform* rt = MakeRect(tw, name, nullptr);
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateRootTransform();
    return c;
}

inline Image* MakeImage(TestWorld& tw, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                        Color color = Color::white()) {
    RectTransform* rt = MakeRect(tw, name, parent, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

inline Button* MakeButton(TestWorld& tw, const std::string& name, Transform* parent, Vector2 pos,
                          Vector2 size) {
    Image* img = MakeImage(tw, name, parent, pos, size);
    return img->gameObject()->AddComponent<Button>();
}

inline Text* MakeText(TestWorld& tw, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                      const std::string& text, int fontSize = 24) {
    RectTransform* rt = MakeRect(tw, name, parent, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    return t;
}

// Screen point of a canvas-space point of an overlay canvas (centre of the screen at 0, 0).
inline Vector2 OverlayPoint(Vector2 canvasPoint) {
    return {Screen::width() / 2.0f + canvasPoint.x, Screen::height() / 2.0f + canvasPoint.y};
}

inline void PressAt(TestWorld& tw, Vector2 screen, int pointer = 0) {
    Input::QueuePointer(screen, PointerAction::Down, pointer);
    tw.Step();
}
inline void MoveTo(TestWorld& tw, Vector2 screen, int pointer = 0) {
    Input::QueuePointer(screen, PointerAction::Move, pointer);
    tw.Step();
}
inline void ReleaseAt(TestWorld& tw, Vector2 screen, int pointer = 0) {
    Input::QueuePointer(screen, PointerAction::Up, pointer);
    tw.Step();
}
inline void ClickAt(TestWorld& tw, Vector2 screen, int pointer = 0) {
    PressAt(tw, screen, pointer);
    ReleaseAt(tw, screen, pointer);
}

// The screen point at the centre of the interface element at `path` ("Canvas/Panel/Play"), as its
// canvas draws it; nullopt (and a test failure message) when there is no such active element.
inline std::optional<Vector2> ScreenCentreOf(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    auto* rect = g ? dynamic_cast<RectTransform*>(g->transform()) : nullptr;
    if (!rect) return std::nullopt;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Canvas* canvas = g->GetComponentInParent<Canvas>();
    const Camera* camera =
        canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.get() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(camera, centre);
}

// Clicks the element at `path` through the pointer, as a player would: whatever lies on top of
// it gets the click instead. False when there is no such active element.
inline bool ClickPath(TestWorld& tw, const std::string& path) {
    std::optional<Vector2> p = ScreenCentreOf(path);
    if (!p) return false;
    ClickAt(tw, *p);
    return true;
}

// The label at `path` (its own Text component), or nullptr.
inline Text* LabelAt(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    return g ? g->GetComponent<Text>() : nullptr;
}

// The image at `path` (its own Image component), or nullptr.
inline Image* ImageAt(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    return g ? g->GetComponent<Image>() : nullptr;
}

}  // namespace engine::testing
