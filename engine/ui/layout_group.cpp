/*
 * Measures what interface elements need and moves or resizes them to match. Enabling a controller
 * registers it with the UIModule, and SetLayout does the arranging. Groups collect their children,
 * ask for sizes through SizesOf and write rectangles through Place; a fitter resizes its own
 * rectangle instead. Measuring recurses: SizesOf calls GetLayoutSizes on the controllers of an
 * object, and a row or column answers by measuring its children the same way. A size query covers
 * one axis, 0 for horizontal and 1 for vertical.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {

// The bool exists to run these calls during static initialisation. The strings are independent of
// the member names, so renaming a member leaves its registered name as it was.
const bool kLayoutTypes = [] {
    RecordType<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    ComponentType<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    ComponentType<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    ComponentType<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup", "LayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    ComponentType<HorizontalLayoutGroup>("HorizontalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    ComponentType<VerticalLayoutGroup>("VerticalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    ComponentType<GridLayoutGroup>("GridLayoutGroup", "LayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    ComponentType<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    return true;
}();

float SizeOn(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

// --- controllers -----------------------------------------------------------------------------

void LayoutController::OnEnable() {
    if (UIModule* m = UIModule::Current()) m->AddLayoutController(this);
}

void LayoutController::OnDisable() {
    if (UIModule* m = UIModule::Current()) m->RemoveLayoutController(this);
}

RectTransform* LayoutController::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// --- sizes -----------------------------------------------------------------------------------

namespace {

struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Controllers and the label raise the figures by maximum, then a LayoutElement replaces them, even
// with something smaller. A group reporting a preferred 80, a label measuring 120 and an element
// asking for 60 give 60, if the minimum is no larger. A null rect gives zeros.
Sizes SizesOf(RectTransform* rect, int axis) {
    Sizes s;
    if (!rect) return s;
    GameObject* go = rect->gameObject();
    for (LayoutController* c : go->GetComponents<LayoutController>()) {
        if (!c->isActiveAndEnabled()) continue;
        float mn = 0, pr = 0, fl = 0;
        if (c->GetLayoutSizes(axis, mn, pr, fl)) {
            s.min = std::max(s.min, mn);
            s.preferred = std::max(s.preferred, pr);
            s.flexible = std::max(s.flexible, fl);
        }
    }
    if (Text* t = go->GetComponent<Text>(); t && t->isActiveAndEnabled())
        s.preferred = std::max(s.preferred, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
        const float mn = axis == 0 ? e->minWidth : e->minHeight;
        const float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero counts as a set value; the default of -1 leaves the figure gathered so far.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Keeps preferred at or above min, which the shrinking and the std::clamp in SetLayout both
    // need: a minimum of 100 with a preferred 60 gives 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    return SizesOf(rect, axis).min;
}
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    return SizesOf(rect, axis).preferred;
}
float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    return SizesOf(rect, axis).flexible;
}

// A null child counts as ignored. A disabled LayoutElement loses its say, so its child is laid out
// even with ignoreLayout set.
bool LayoutUtility::Ignored(RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeSelf()) return true;
    auto* e = rect->gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}

// --- groups ----------------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r && !LayoutUtility::Ignored(r)) out.push_back(r);
    return out;
}

// Both anchors go to the parent's top-left corner, so sizeDelta is the full size whatever the
// parent's. The comparisons matter because the setters lay out again, for anchors and size the
// whole subtree.
void LayoutGroup::Place(RectTransform* child, float left, float top, float width, float height) {
    if (child->anchorMin() != Vector2{0, 1}) child->SetAnchorMin({0, 1});
    if (child->anchorMax() != Vector2{0, 1}) child->SetAnchorMax({0, 1});
    if (child->sizeDelta() != Vector2{width, height}) child->SetSizeDelta({width, height});
    const Vector2 p = child->pivot();
    // Turns insets measured downwards into a pivot position with y going up. Insets of 10 and 20
    // for a 100 by 40 child with a centred pivot give (60, -40).
    const Vector2 want{left + p.x * width, -(top + (1 - p.y) * height)};
    if (child->anchoredPosition() != want) child->SetAnchoredPosition(want);
}

// Reads the enum value as a cell in rows of three: value 5 gives 1 across and 0.5 down. Reordering
// TextAnchor would break this.
float LayoutGroup::AlignmentOn(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// On an axis the group does not control, the current size serves as both min and preferred. Force
// expand then still raises the flexible size reported upwards, but SetLayout leaves the child's
// size alone.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform* child,
                                                                                     int axis) const {
    const bool controls = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (controls) {
        // Qualified because the member of the same name hides the free function.
        Sizes l = engine::SizesOf(child, axis);
        s = {l.min, l.preferred, l.flexible};
    } else {
        const float size = SizeOn(child->rect(), axis);
        s = {size, size, 0};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

bool HorizontalOrVerticalLayoutGroup::GetLayoutSizes(int axis, float& min, float& preferred,
                                                     float& flexible) {
    // True when the children run along the asked axis: a row asked about width or a column asked
    // about height. Sizes then add up; across, the largest child decides.
    const bool along = (axis == 1) == vertical();
    const std::vector<RectTransform*> children = Children();
    float mn = 0, pr = 0, fl = 0;
    for (RectTransform* c : children) {
        ChildSizes s = SizesOf(c, axis);
        if (along) {
            mn += s.min;
            pr += s.preferred;
            fl += s.flexible;
        } else {
            mn = std::max(mn, s.min);
            pr = std::max(pr, s.preferred);
            fl = std::max(fl, s.flexible);
        }
    }
    // The test also keeps size() - 1, which is unsigned, from wrapping round on an empty group.
    if (along && children.size() > 1) {
        mn += spacing * (children.size() - 1);
        pr += spacing * (children.size() - 1);
    }
    // Flexible is a weight, so it gets no padding. Three children of 50 with spacing 10 and
    // padding 5 at both ends prefer 150 + 20 + 10 = 180.
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    min = mn + pad;
    preferred = pr + pad;
    flexible = fl;
    return true;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*> children = Children();
    // The sums below do not depend on the order, so reversing changes just the positions.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Rect own = self->rect();
    const int main = vertical() ? 1 : 0;
    const int cross = 1 - main;
    const float padStart[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
    const float padSum[2] = {static_cast<float>(padding.horizontal()),
                             static_cast<float>(padding.vertical())};
    const float inner[2] = {own.width - padSum[0], own.height - padSum[1]};

    // Along the row: preferred sizes, then what is left over shared by flexible sizes (or what
    // is missing taken back towards the minimum sizes).
    std::vector<ChildSizes> along(children.size());
    float minSum = 0, prefSum = 0, flexSum = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        along[i] = SizesOf(children[i], main);
        minSum += along[i].min;
        prefSum += along[i].preferred;
        flexSum += along[i].flexible;
    }
    const float gaps = children.size() > 1 ? spacing * (children.size() - 1) : 0;
    const float room = inner[main] - gaps;
    const bool controls = main == 0 ? childControlWidth : childControlHeight;
    std::vector<float> sizes(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        float s = along[i].preferred;
        if (controls) {
            // Short of room, the children keep the same share of the span between min and
            // preferred: minimums 20 and 40, preferred 50 and 100 and room 105 give 45 / 90, so 35
            // and 70. Below the minimum sum the share stops at 0 and the row overflows. Spare room
            // goes out by weight: with room 200 and equal weights, the same children get 75 and
            // 125. Testing prefSum > minSum also avoids dividing by zero.
            if (room < prefSum && prefSum > minSum)
                s = along[i].min + (along[i].preferred - along[i].min) *
                                       std::max(0.0f, (room - minSum) / (prefSum - minSum));
            else if (room > prefSum && flexSum > 0)
                s += (room - prefSum) * along[i].flexible / flexSum;
        }
        sizes[i] = s;
    }
    float used = gaps;
    for (float s : sizes) used += s;
    // Children that do not fill the row are placed by the alignment.
    float pos = padStart[main] + std::max(0.0f, inner[main] - used) * AlignmentOn(main);
    for (size_t i = 0; i < children.size(); ++i) {
        ChildSizes c = SizesOf(children[i], cross);
        const bool crossControls = cross == 0 ? childControlWidth : childControlHeight;
        float crossSize = c.preferred;
        if (crossControls) {
            // A flexible child fills the group across; another takes the room within its own
            // limits. With min 20 and preferred 50, room of 30 gives 30 and room of 80 gives 50.
            crossSize =
                c.flexible > 0 ? std::max(inner[cross], c.min) : std::clamp(inner[cross], c.min, c.preferred);
        }
        // Unlike along the row, the difference may be negative here, so a centred child that is
        // too large sticks out equally on both sides.
        const float crossPos = padStart[cross] + (inner[cross] - crossSize) * AlignmentOn(cross);
        if (main == 0)
            Place(children[i], pos, crossPos, sizes[i], crossSize);
        else
            Place(children[i], crossPos, pos, crossSize, sizes[i]);
        pos += sizes[i] + spacing;
    }
}

// Divisions round up, so a part-filled line counts: 7 children in 3 fixed columns need 3 rows.
// With 2 children the columns drop to 2, so the alignment works on occupied cells.
void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    const int count = std::max(constraintCount, 1);
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(count, n);
        rows = (n + count - 1) / count;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = (n + count - 1) / count;
        return;
    }
    RectTransform* self = dynamic_cast<RectTransform*>(transform());
    const Rect r = self ? self->rect() : Rect();
    if (startAxis == Axis::Horizontal) {
        // One spacing is added because n cells have n - 1 gaps: a width of 320 with cells of 100
        // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from dropping a column that
        // just fits. A group too narrow for a cell still gets one column.
        const float room = r.width - padding.horizontal() + spacing.x;
        columns = std::clamp(static_cast<int>(std::floor((room + 0.001f) / (cellSize.x + spacing.x))), 1, n);
        rows = (n + columns - 1) / columns;
    } else {
        const float room = r.height - padding.vertical() + spacing.y;
        rows = std::clamp(static_cast<int>(std::floor((room + 0.001f) / (cellSize.y + spacing.y))), 1, n);
        columns = (n + rows - 1) / rows;
    }
}

bool GridLayoutGroup::GetLayoutSizes(int axis, float& min, float& preferred, float& flexible) {
    const int n = static_cast<int>(Children().size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    if (axis == 0) {
        // The flexible column count comes from the current width, so using it would make the
        // preferred width depend on itself. A near-square grid is reported instead: 7 children
        // give ceil(2.65) = 3 columns.
        const int c = constraint == Constraint::Flexible && startAxis == Axis::Horizontal
                          ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                          : columns;
        preferred = padding.horizontal() + c * cellSize.x + std::max(0, c - 1) * spacing.x;
        min = constraint == Constraint::FixedColumnCount ? preferred : padding.horizontal() + cellSize.x;
    } else {
        preferred = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        min = constraint == Constraint::FixedRowCount ? preferred : padding.vertical() + cellSize.y;
    }
    // Matters for an empty grid, where preferred is the padding alone while min was given a cell.
    min = std::min(min, preferred);
    flexible = 0;
    return true;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<RectTransform*> children = Children();
    const int n = static_cast<int>(children.size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    if (n == 0) return;
    const Rect own = self->rect();
    const float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The alignment splits the space left over: 400 of inner width with 320 used starts centred
    // cells 40 in from the padding. Cells that need more than there is give a negative share.
    const float startX = padding.left + (own.width - padding.horizontal() - usedW) * AlignmentOn(0);
    const float startY = padding.top + (own.height - padding.vertical() - usedH) * AlignmentOn(1);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Fills along the start axis first: with 3 columns horizontally, child 4 lands in column
        // 1, row 1; with 2 rows vertically, child 3 does.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirroring the finished index leaves the gap of a part-filled line on the side away from
        // the start corner.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        Place(children[i], startX + column * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

// --- fitter ----------------------------------------------------------------------------------

void ContentSizeFitter::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    // The width has to be set before the height is measured, since a wrapped label's preferred
    // height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        Sizes s = SizesOf(self, axis);
        const float want = mode == FitMode::MinSize ? s.min : s.preferred;
        // The tolerance spares a relayout of the subtree when sizes differ by rounding alone.
        if (std::abs(SizeOn(self->rect(), axis) - want) > 1e-4f)
            self->SetSizeWithCurrentAnchors(
                axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, want);
    }
}

}  // namespace engine
