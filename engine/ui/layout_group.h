#pragma once
// Automatic layout: groups that place their children in a row, a column or a grid, fitters that
// size an element to what it holds, and elements that tell a group their sizes. The interface
// module runs every enabled layout controller once a frame before it lays the canvases out,
// parents before children, so a group's children are sized before they arrange their own.
//
// A child's sizes along an axis (LayoutUtility): min, preferred and flexible, taken from the
// layout group on it (what its children need), its label (the text's own size) and its
// LayoutElement (values >= 0 win). A group that controls its children's size on an axis gives
// each its preferred size there and shares what is left over by their flexible sizes; one that
// does not keeps their size and only places them. Children are anchored to the group's top-left
// corner. Inactive children and those whose LayoutElement ignores layout are left alone.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/text_layout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// What the interface module runs each frame.
class LayoutController : public Component {
public:
    // Sizes or places what this controller is in charge of.
    virtual void SetLayout() = 0;
    // This element's own min / preferred / flexible size on an axis (0 horizontal, 1 vertical),
    // when it reports one (a group: from its children); false when it has none.
    virtual bool GetLayoutSizes(int /*axis*/, float& /*min*/, float& /*preferred*/, float& /*flexible*/) {
        return false;
    }
    // Of the controllers at one depth, lower runs first (a fitter sizes its object before the
    // group on it places the children).
    virtual int runOrder() const { return 1; }
    void OnEnable() override;
    void OnDisable() override;
    RectTransform* rectTransform() const;
};

class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    // Whether a group should leave this child alone.
    static bool Ignored(RectTransform* rect);
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    // The children the group places, in sibling order.
    std::vector<RectTransform*> Children() const;
    // Places a child: its left / top edge at these insets from the group's top-left corner.
    static void Place(RectTransform* child, float left, float top, float width, float height);
    // The alignment's share along an axis: 0 start (left or top), 0.5 centre, 1 end.
    float AlignmentOn(int axis) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void SetLayout() override;
    bool GetLayoutSizes(int axis, float& min, float& preferred, float& flexible) override;

protected:
    virtual bool vertical() const = 0;

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(RectTransform* child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool vertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    TB_NESTED_ENUM_RANGE(Corner, UpperLeft, LowerRight)
    enum class Axis { Horizontal = 0, Vertical = 1 };
    TB_NESTED_ENUM_RANGE(Axis, Horizontal, Vertical)
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    TB_NESTED_ENUM_RANGE(Constraint, Flexible, FixedRowCount)

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    bool GetLayoutSizes(int axis, float& min, float& preferred, float& flexible) override;
    // Columns and rows for this many children in the group's current width / height.
    void CellCounts(int children, int& columns, int& rows) const;
};

// Sizes its own rectangle to what it holds (its layout group's or label's min or preferred size).
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    TB_NESTED_ENUM_RANGE(FitMode, Unconstrained, PreferredSize)
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout() override;
    int runOrder() const override { return 0; }
};

}  // namespace engine
