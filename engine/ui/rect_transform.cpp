/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle,
 * and maps screen points onto that rectangle. Sizes are worked out on demand by walking up the
 * parents, while positions are stored: a setter changes its field, then ApplyLayout or LayoutTree
 * writes the local position. It also works backwards, as OnTransformChanged turns a direct move
 * into a new anchored position; applying_ and lastApplied_ tell the two directions apart.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace engine {

struct RectTransformFields {
    static bool Register() {
        ComponentType<RectTransform>("RectTransform", "Transform")
            .Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_);
        return true;
    }
};
static const bool kRectTransformType = RectTransformFields::Register();

// Zero for a canvas root or under a plain transform; anchors then add nothing and sizeDelta is the
// whole size.
Vector2 RectTransform::ParentSize() const {
    if (canvasRoot_) return {};
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return {};
}

// The origin is the pivot. In a parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give
// 200 - 20 = 180, so a centred pivot puts x at -90.
Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    Vector2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The point anchoredPosition counts from, in the parent's space: the pivot's fraction of the way
// between the anchors. Stretched across a parent running from -200 to 200, a pivot of 0.25 gives
// -100.
Vector2 RectTransform::AnchorReference() const {
    auto* p = canvasRoot_ ? nullptr : dynamic_cast<const RectTransform*>(parent());
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

void RectTransform::ApplyLayout() {
    if (canvasRoot_) return;
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    // The flag makes OnTransformChanged ignore this write, which it could otherwise take for a
    // move from outside.
    if (want.x != lp.x || want.y != lp.y) {
        applying_ = true;
        SetLocalPosition(want);
        applying_ = false;
    }
    lastApplied_ = {want.x, want.y};
}

void RectTransform::LayoutTree() {
    ApplyLayout();
    for (Transform* c : children()) {
        if (auto* r = dynamic_cast<RectTransform*>(c))
            r->LayoutTree();
        else
            // A plain transform (a 3D model in a panel) may hold rect transforms below it.
            for (Transform* g : c->children())
                if (auto* rg = dynamic_cast<RectTransform*>(g)) rg->LayoutTree();
    }
}

// Keeps a position set directly on the transform from being undone by the next layout: with the
// reference at -100, a move to -70 becomes an anchored position of 30. Changes that leave x and y
// alone stop at the comparison.
void RectTransform::OnTransformChanged() {
    if (applying_ || canvasRoot_) return;
    Vector3 lp = localPosition();
    if (lp.x == lastApplied_.x && lp.y == lastApplied_.y) return;
    Vector2 ref = AnchorReference();
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    lastApplied_ = {lp.x, lp.y};
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    LayoutTree();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    LayoutTree();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    LayoutTree();
}
// Neither size nor pivot changes, so the children's local positions still hold and the subtree is
// skipped.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    LayoutTree();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    Vector3 lp = localPosition();
    // Under the flag, the old x and y cannot overwrite the new anchored position; ApplyLayout then
    // keeps the z written here.
    applying_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    applying_ = false;
    ApplyLayout();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - pivot_.x * sizeDelta_.x, anchoredPosition_.y - pivot_.y * sizeDelta_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + (1 - pivot_.x) * sizeDelta_.x,
            anchoredPosition_.y + (1 - pivot_.y) * sizeDelta_.y};
}

// Leaves offsetMax where it was. With pivot 0.5, anchored position 20 and sizeDelta 100 the
// offsets are -30 and 70; setting min to -10 gives sizeDelta 80 and anchored position 30, so max
// is still 70.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vector2(offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y));
    LayoutTree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
    LayoutTree();
}

// Solves the formula in rect() for sizeDelta: 300 wide in a parent of 400 with anchors 0 to 1
// gives -100. The pivot stays put while the edges move.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = ParentSize();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    LayoutTree();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

// --- utility ---------------------------------------------------------------------------------

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // Overlay: world units are pixels, looking along +z.
    return Ray({screenPoint.x, screenPoint.y, -10000}, {0, 0, 1});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = {};
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    // The rectangle's plane: through its position, facing along its forward.
    Vector3 n = rect->rotation() * Vector3::back();
    Vector3 p = rect->position();
    // The normal's sign cancels out in t, so either face can be hit. An edge-on rectangle fails,
    // as does a plane behind the ray's start.
    float denom = Vector3::Dot(ray.direction, n);
    if (std::abs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(p - ray.origin, n) / denom;
    if (t < 0) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // Edges count as inside, so a point on a shared edge is in both neighbours.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
