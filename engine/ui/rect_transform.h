#pragma once
// Rect transforms: the transform of interface elements. The element's rectangle hangs from
// anchors in its parent's rectangle (anchorMin/anchorMax, 0..1), its pivot (0..1 of its own
// size) sits at anchoredPosition from the anchors' reference point, and sizeDelta is its size
// beyond the anchors' span. The anchored position is what is kept: the local position follows it
// (at once when it is set, and whenever the canvas lays out), and moving the transform directly
// (a tween on the local position, SetParent keeping the world place) updates it. Sibling order
// is draw order.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
public:
    RectTransform() { ++layoutEpoch_; }
    bool isRectTransform() const override { return true; }
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // Edges relative to the anchors (lower-left and upper-right corners).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: its corner at -pivot x size.
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right (as the engine the game was written
    // for orders them).
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Sets the local position from the anchored position in the parent's current rectangle.
    void ApplyLayout();
    // This and every rect transform below it.
    void LayoutTree();

    // Bumped whenever a rect transform is made (its fields may still be written before the next
    // layout) or its place in the hierarchy needs the layout to run again; the interface module
    // lays the canvases out again only when this or a parent changed. The setters above lay out
    // what they change at once.
    static uint64_t layoutEpoch() { return layoutEpoch_; }
    static void MarkLayoutDirty() { ++layoutEpoch_; }

    // A root canvas owns its rectangle (the screen's) and its place; set by the canvas.
    void SetCanvasRoot(bool root) { canvasRoot_ = root; }
    bool canvasRoot() const { return canvasRoot_; }

protected:
    void OnTransformChanged() override;

private:
    friend struct RectTransformFields;
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 lastApplied_;
    bool applying_ = false;
    bool canvasRoot_ = false;
    static inline uint64_t layoutEpoch_ = 0;
};

// Conversions between screen points, world points and rectangles. camera: the canvas's event
// camera (nullptr for a screen-space overlay, whose world units are screen pixels).
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine
