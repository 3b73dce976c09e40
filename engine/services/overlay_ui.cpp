/*
 * Builds small UI trees out of game objects: OverlayCanvas makes a root, Child hangs rects below a
 * parent, and the label functions put text on them. Each function returns what it made, so calls
 * can nest, as AddFillLabel does with Child and AddLabel.
 */
#include "engine/services/overlay_ui.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine::overlay_ui {

RectTransform* AddRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    AddRect(go, anchorMin, anchorMax, pos, size);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

Text* AddLabel(GameObject* go, const std::string& text, int fontSize, TextAnchor align) {
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = align;
    label->color = Color::white();
    label->raycastTarget = false;
    return label;
}

Text* AddFillLabel(GameObject* parent, const std::string& text, int fontSize, TextAnchor align) {
    // Anchors from {0, 0} to {1, 1} with zero position and size delta leave no margin, so the
    // label keeps its parent's size when that changes.
    return AddLabel(Child(parent, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), text, fontSize, align);
}

GameObject* OverlayCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    // Added first, so the root already has its rect transform when the canvas updates it below.
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->UpdateRootTransform();
    DontDestroyOnLoad(go);
    return go;
}

}  // namespace engine::overlay_ui
