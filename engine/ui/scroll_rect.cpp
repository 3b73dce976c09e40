/*
 * Scrolls a content rectangle inside a view rectangle and tests points against the masks above an
 * element. Drag events write the content's anchored position at once; between drags LateUpdate
 * springs the content back from an edge or lets it glide on the stored velocity. Offset decides
 * the limits for both, giving the correction that brings the content back into the view. Positions
 * are written through MoveContent, which ignores an axis that is switched off, and Notify then
 * raises the change event if the place is new. Limits are compared in the view's space, so drags
 * and jumps convert their moves when the content's parent is not the view.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Registers the types as a side effect of static initialisation; the bool exists only to be
// initialised. RectMask2D goes first because Mask names it as its base.
const bool kScrollTypes = [] {
    ComponentType<RectMask2D>("RectMask2D");
    ComponentType<Mask>("Mask", "RectMask2D").Field("showMaskGraphic", &Mask::showMaskGraphic);
    ComponentType<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
    return true;
}();

// How far an elastic edge gives for a pull past it.
float RubberDelta(float over, float viewSize) {
    // Without a size there is nothing to scale the resistance by, and the division would fail, so
    // the pull passes through unchanged.
    if (viewSize <= 0) return over;
    // The give grows with the pull but stays below viewSize. In a view of 100, a pull of 100 gives
    // (1 - 1 / 1.55) * 100, about 35.5, and a pull of 1000 about 84.6.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// One step of a critically damped spring; the caller keeps velocity between steps. From 0 to 10 at
// rest, with smoothTime 0.1 and dt 0.02, e is about 0.67, so the result is about 0.62 and the
// velocity about 53.6.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any dt from 0 up, so a long frame cannot
    // make the spring blow up.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step would pass the target: land on it instead, which also makes the velocity 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// The box around one rectangle's four world corners, measured along the axes of another's local
// space, so scale and rotation between the two are accounted for. Depth is ignored.
Rect BoundsIn(const RectTransform* space, const RectTransform* of) {
    Vector3 corners[4];
    of->GetWorldCorners(corners);
    Vector3 lo{1e30f, 1e30f, 0}, hi{-1e30f, -1e30f, 0};
    for (const Vector3& c : corners) {
        const Vector3 p = space->InverseTransformPoint(c);
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

}  // namespace

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool InsideMasks(const Transform* t, const Vector3& worldPoint) {
    // The walk starts at t itself and ends at the first mask that leaves the point out.
    for (; t; t = t->parent()) {
        for (const RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>()) {
            if (!m->enabled()) continue;
            const RectTransform* rt = m->rectTransform();
            if (!rt) continue;
            // Testing in the mask's own space keeps the comparison simple for a rotated or scaled
            // mask. A point exactly on an edge counts as inside.
            const Vector3 p = rt->InverseTransformPoint(worldPoint);
            const Rect r = rt->rect();
            if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
        }
    }
    return true;
}

// --- ScrollRect ------------------------------------------------------------------------------

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = ViewRect();
    RectTransform* c = content.get();
    if (!v || !c) return Rect();
    return BoundsIn(v, c);
}

// Tries a move by delta, in the view's space, and returns what must be added to it. With the view
// at 0..100 and the content at 0..300, a delta of 20 returns -20 and a delta of -250 returns 50.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds();
    Rect c = ContentBounds();
    const float cMin[2] = {c.xMin() + delta.x, c.yMin() + delta.y};
    const float cMax[2] = {c.xMax() + delta.x, c.yMax() + delta.y};
    const float vMin[2] = {view.xMin(), view.yMin()};
    const float vMax[2] = {view.xMax(), view.yMax()};
    const bool axes[2] = {horizontal, vertical};
    float out[2] = {0, 0};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float cs = cMax[a] - cMin[a], vs = vMax[a] - vMin[a];
        if (cs <= vs) {
            // Smaller than the view: its start shows (the left edge, the top edge).
            out[a] = a == 0 ? vMin[a] - cMin[a] : vMax[a] - cMax[a];
        } else if (cMin[a] > vMin[a]) {
            out[a] = vMin[a] - cMin[a];
        } else if (cMax[a] < vMax[a]) {
            // Only one of the two gaps can be open here, since the content is larger than the
            // view.
            out[a] = vMax[a] - cMax[a];
        }
    }
    offset = {out[0], out[1]};
    return offset;
}

void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    // An unchanged position is not written, which spares the layout that the setter runs at once.
    if (anchored != now) c->SetAnchoredPosition(anchored);
}

void ScrollRect::Notify() {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    if (p == lastNotified_) return;
    // Stored before the event goes out, so a listener that scrolls to this same place does not
    // raise it again. The far-off starting value makes the first call report.
    lastNotified_ = p;
    onValueChanged.Invoke(this, "onValueChanged");
}

Vector2 ScrollRect::normalizedPosition() {
    Rect view = ViewBounds();
    Rect c = ContentBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits leaves no range to divide by, so the answer is one end or the other.
        // Otherwise, with the view at 0..100 and the content at -50..250, the result is 50 / 200 =
        // 0.25.
        if (cSize <= vSize) return cMin > vMin ? 1.0f : 0.0f;
        return Mathf::Clamp01((vMin - cMin) / (cSize - vSize));
    };
    return {axis(c.xMin(), c.width, view.xMin(), view.width),
            axis(c.yMin(), c.height, view.yMin(), view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = ViewBounds();
    Rect cb = ContentBounds();
    Vector2 move;
    // The inverse of normalizedPosition: for 0.25 with the view at 0..100 and the content 300
    // wide, the left edge belongs at -50. An axis whose content fits is not moved.
    if (cb.width > view.width)
        move.x = (view.xMin() - Mathf::Clamp01(v.x) * (cb.width - view.width)) - cb.xMin();
    if (cb.height > view.height)
        move.y = (view.yMin() - Mathf::Clamp01(v.y) * (cb.height - view.height)) - cb.yMin();
    // The move is in the view's space; the content's anchored position is in its parent's.
    RectTransform* vr = ViewRect();
    Transform* parent = c->parent();
    if (vr && parent && parent != vr) {
        // Converting two points and subtracting cancels the offset between the origins, leaving
        // only scale and rotation to act on the move. EnsureVisible and OnDrag do the same.
        Vector3 a = parent->InverseTransformPoint(vr->TransformPoint({0, 0, 0}));
        Vector3 b = parent->InverseTransformPoint(vr->TransformPoint({move.x, move.y, 0}));
        move = {b.x - a.x, b.y - a.y};
    }
    MoveContent(c->anchoredPosition() + move);
    // Ends any glide, which would otherwise carry the content away from the place just set.
    velocity_ = {};
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    // The other axis is read and written back, so it stays put unless it was pulled past an edge,
    // in which case it returns to that edge.
    Vector2 p = normalizedPosition();
    SetNormalizedPosition({v, p.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Vector2 p = normalizedPosition();
    SetNormalizedPosition({p.x, v});
}

void ScrollRect::EnsureVisible(RectTransform* element) {
    RectTransform* c = content.get();
    RectTransform* vr = ViewRect();
    if (!c || !vr || !element || !element->IsChildOf(c)) return;
    Rect view = vr->rect();
    Rect e = BoundsIn(vr, element);
    Vector2 move;
    if (horizontal) {
        // The left edge is tested first, so an element sticking out on both sides is lined up on
        // the left; the vertical test favours the top in the same way. With the view at 0..100, an
        // element at 120..160 moves by -60.
        if (e.xMin() < view.xMin())
            move.x = view.xMin() - e.xMin();
        else if (e.xMax() > view.xMax())
            move.x = view.xMax() - e.xMax();
    }
    if (vertical) {
        if (e.yMax() > view.yMax())
            move.y = view.yMax() - e.yMax();
        else if (e.yMin() < view.yMin())
            move.y = view.yMin() - e.yMin();
    }
    // Already visible: returning here leaves a running glide alone.
    if (move == Vector2{}) return;
    Transform* parent = c->parent();
    if (parent && parent != vr) {
        Vector3 a = parent->InverseTransformPoint(vr->TransformPoint({0, 0, 0}));
        Vector3 b = parent->InverseTransformPoint(vr->TransformPoint({move.x, move.y, 0}));
        move = {b.x - a.x, b.y - a.y};
    }
    MoveContent(c->anchoredPosition() + move);
    velocity_ = {};
    Notify();
}

bool ScrollRect::ScreenToView(Vector2 screen, const PointerEventData& e, Vector2& local) const {
    RectTransform* vr = ViewRect();
    if (!vr) return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(vr, screen, e.pressEventCamera(), local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !content) return;
    // Measured from the press position, so the distance covered before the drag began counts too.
    // If the conversion fails, dragging_ stays false and OnDrag does nothing.
    if (!ScreenToView(e.pressPosition, e, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 local;
    if (!ScreenToView(e.position, e, local)) return;
    // Taken from the start of the drag, not from the previous event, so edge resistance and
    // rounding do not pile up.
    Vector2 delta = local - pointerStart_;
    RectTransform* vr = ViewRect();
    Transform* parent = content->parent();
    if (vr && parent && parent != vr) {
        Vector3 a = parent->InverseTransformPoint(vr->TransformPoint({pointerStart_.x, pointerStart_.y, 0}));
        Vector3 b = parent->InverseTransformPoint(vr->TransformPoint({local.x, local.y, 0}));
        delta = {b.x - a.x, b.y - a.y};
    }
    Vector2 position = contentStart_ + delta;
    Vector2 offset = Offset(position - content->anchoredPosition());
    // The position now sits within the limits, which is where clamped movement leaves it.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        // The offset points back towards the view, so subtracting the damped part pushes the
        // content out again on the side of the pull. A pull of 100 past the edge of a 100 wide
        // view shows as about 35.5.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    MoveContent(position);
    Notify();
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    dragging_ = false;
    hasPrev_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps the view moving while the game's time scale is 0.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    // A view scaled to nothing (a window that opens from scale 0) has no bounds to keep the
    // content in: the content stays where it is until the view has a size.
    if (RectTransform* v = ViewRect()) {
        const Vector3 s = v->lossyScale();
        if (s.x == 0 || s.y == 0) {
            // Forget the previous position, so no velocity is worked out across the pause.
            hasPrev_ = false;
            return;
        }
    }
    Vector2 offset = Offset({});
    // Skipped during a drag, when OnDrag places the content. Each axis is then handled alone: one
    // may spring back while the other glides.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && off[a] != 0) {
                float speed = *vel[a];
                *pos[a] = SmoothDamp(*pos[a], *pos[a] + off[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                // Close enough: the edge is reached.
                if (std::abs(off[a]) < 0.01f) *pos[a] += off[a];
                *vel[a] = speed;
            } else if (inertia) {
                *vel[a] *= std::pow(decelerationRate, dt);
                // The rate is the share of speed left after one second, whatever the frame length:
                // at 0.135, a speed of 1000 falls to 135. Below 1 unit per second the glide is
                // ended, as it would otherwise fade without ever reaching 0.
                if (std::abs(*vel[a]) < 1) *vel[a] = 0;
                *pos[a] += *vel[a] * dt;
            } else {
                *vel[a] = 0;
            }
        }
        // Corrected before it is written, so a clamped glide does not show the content past an
        // edge.
        if (movementType == MovementType::Clamped)
            position = position + Offset(position - c->anchoredPosition());
        MoveContent(position);
    }
    if (dragging_ && inertia && hasPrev_) {
        Vector2 now = (c->anchoredPosition() - prevPosition_) * (1 / dt);
        // Blends in the speed of this frame to even out jerky input: a dt of 0.02 gives it a
        // weight of 0.2, and frames of 0.1 or longer replace the old value. The glide after
        // release starts from this velocity.
        velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    // Kept up outside drags as well, so the first frame of a drag has a recent place to measure
    // from.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    Notify();
}

}  // namespace engine
