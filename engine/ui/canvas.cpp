/*
 * Sizes and places interface canvases, and works out the combined effect of canvas groups.
 * UpdateRootTransform ties the canvas methods together: pixelRect gives the covered area,
 * scaleFactor asks the CanvasScaler on the same object how many pixels a canvas unit takes, and
 * drawsAsOverlay picks pixel or camera placement. A world-space canvas keeps its own transform.
 * Canvases join the current UIModule when enabled and leave it when disabled. GroupStateOf works
 * separately, from a component up through its parents.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

static const bool kCanvasTypes = [] {
    ComponentType<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
    ComponentType<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    ComponentType<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    return true;
}();

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Does not stop at the first match: each canvas found further up replaces the last, so the topmost
// wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::drawsAsOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

// A camera canvas without a camera leaves through the overlay test, so the fallback to the main
// camera serves world-space canvases alone.
Camera* Canvas::eventCamera() const {
    if (drawsAsOverlay()) return nullptr;
    if (worldCamera) return worldCamera.get();
    return Camera::main();
}

Rect Canvas::pixelRect() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) return worldCamera->pixelRect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    Rect r = pixelRect();
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ComputeScaleFactor({r.width, r.height}) : 1.0f;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::UpdateRootTransform() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (renderMode == RenderMode::WorldSpace) {
        rt->SetCanvasRoot(false);
        return;
    }
    rt->SetCanvasRoot(true);
    const Rect px = pixelRect();
    const float s = scaleFactor();
    // A 1920 by 1080 area with s = 1.5 gives 1280 by 720 units, which the scale set below
    // stretches back over the area.
    const Vector2 size{px.width / s, px.height / s};
    if (rt->sizeDelta() != size || rt->anchorMin() != rt->anchorMax()) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
    }
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    Vector3 wantPos;
    Quaternion wantRot;
    Vector3 wantScale;
    if (drawsAsOverlay()) {
        wantPos = {px.x + px.width / 2, px.y + px.height / 2, 0};
        wantScale = {s, s, s};
    } else {
        // World space returned earlier and drawsAsOverlay() was false, so worldCamera is set here.
        Camera* cam = worldCamera.get();
        const Transform* ct = cam->transform();
        float d = planeDistance;
        float worldHeight = cam->orthographic
                                ? cam->orthographicSize * 2
                                : 2 * d * std::tan(cam->verticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
        // World units per canvas unit. With orthographicSize 5, 1080 pixels and s = 1.5, k is 10 /
        // 1080 * 1.5, about 0.0139, and the 720 units of height span the 10 world units in view.
        float k = px.height > 0 ? worldHeight / px.height * s : 1;
        wantPos = ct->position() + ct->forward() * d;
        wantRot = ct->rotation();
        wantScale = {k, k, k};
    }
    // Only touch the transform when something moved, so that versions stay meaningful.
    if ((rt->position() - wantPos).SqrMagnitude() > 1e-10f) rt->SetPosition(wantPos);
    if (Quaternion::Dot(rt->rotation(), wantRot) < 0.999999f) rt->SetRotation(wantRot);
    Vector3 ls = rt->lossyScale();
    // The limit is a squared length, so it stands for a difference of about 1e-7. Camera canvases
    // have scales near 0.01 that multiply hundreds of units, so the looser position limit would
    // hide visible changes.
    if ((ls - wantScale).SqrMagnitude() > 1e-14f) {
        // wantScale is a world scale, so the parent's is divided out: 1.5 under a parent of 2
        // becomes 0.75. An axis the parent flattens to zero takes wantScale undivided.
        Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
        rt->SetLocalScale({parentScale.x != 0 ? wantScale.x / parentScale.x : wantScale.x,
                           parentScale.y != 0 ? wantScale.y / parentScale.y : wantScale.y,
                           parentScale.z != 0 ? wantScale.z / parentScale.z : wantScale.z});
    }
}

void Canvas::Awake() {
    // A canvas needs a rect transform; a plain one is replaced, keeping the hierarchy.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UIModule* m = UIModule::Current()) m->AddCanvas(this);
}
void Canvas::OnDisable() {
    if (UIModule* m = UIModule::Current()) m->RemoveCanvas(this);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at an even match give 1, not
    // 1.25. A 1600 by 900 screen against 800 by 600 at 0.5 gives the square root of 2 * 1.5, about
    // 1.73.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

GroupState GroupStateOf(const Component* c) {
    GroupState s;
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Tested after the group's own values are folded in, so it still counts; later groups
            // on the same object and everything above are left out.
            if (g->ignoreParentGroups) return s;
        }
    }
    return s;
}

}  // namespace engine
