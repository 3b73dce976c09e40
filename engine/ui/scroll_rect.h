#pragma once
// Scroll views and masks. A RectMask2D (or a Mask, which also decides whether its own graphic
// shows) clips everything below it to its rectangle: what lies outside is neither drawn nor
// hit by the pointer. A ScrollRect moves its content inside its viewport when dragged, on one
// axis or both; content smaller than the viewport stays at its start. Clamped movement stops at
// the edges; elastic movement lets the content pull past them and springs it back; inertia
// keeps it gliding after a flick. Buttons inside still get clicks: a press that turns into a
// drag goes to the scroll view and the button gets no click.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class RectMask2D : public Component {
public:
    RectTransform* rectTransform() const;
};

class Mask : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

// The masks above a transform (itself included): whether a world point lies inside all of them.
bool InsideMasks(const Transform* t, const Vector3& worldPoint);

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    TB_NESTED_ENUM_RANGE(MovementType, Unrestricted, Clamped)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent onValueChanged;  // read normalizedPosition() for where it is

    // 0..1 on each axis: 0 the content's left / bottom edge shows, 1 its right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Scrolls the least needed to show the whole of an element of the content.
    void EnsureVisible(RectTransform* element);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // The content's and viewport's rectangles in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content would have to move to sit inside the limits (0 when it does).
    Vector2 Offset(Vector2 delta) const;
    void MoveContent(Vector2 anchored);
    void Notify();
    bool ScreenToView(Vector2 screen, const PointerEventData& e, Vector2& local) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 lastNotified_{-1e9f, -1e9f};
};

}  // namespace engine
