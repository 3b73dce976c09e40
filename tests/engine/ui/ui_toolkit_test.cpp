// Layout groups and fitters, scroll views and masks, keyboard navigation, best-fit labels, and
// the frame's interface work being done only when something changed.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/null_device.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_module.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

// EXPECT_NEAR does not stop the test, so one call reports both axes when both are off. The default
// tolerance allows for float rounding in anchor and scale arithmetic.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// A child's rectangle in its parent's space: left, top edges (y up) and size.
struct Box {
    float left, top, width, height;
};
// rect() is measured from the rectangle's own pivot and localPosition() places that pivot in the
// parent, so their sum no longer depends on the child's pivot. With y up, the top edge is the
// bottom edge plus the height. A 205 x 80 child with a centred pivot at (-87.5, 0) has r.x =
// -102.5 and r.y = -40, which gives left -190 and top 0 - 40 + 80 = 40.
Box BoxOf(RectTransform* rt) {
    Rect r = rt->rect();
    Vector3 p = rt->localPosition();
    return {p.x + r.x, p.y + r.y + r.height, r.width, r.height};
}
// Checks the outcome of a layout pass, so step the world first. Each failure names the object,
// since several boxes are often checked in a row.
void ExpectBox(RectTransform* rt, Box want) {
    Box b = BoxOf(rt);
    EXPECT_NEAR(b.left, want.left, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(b.top, want.top, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(b.width, want.width, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(b.height, want.height, 1e-3f) << rt->gameObject()->name();
}

// Adds a new LayoutElement at every call, so call it once per object. With flexW left at -1 the
// child asks for no share of spare room: in the unexpanded row below, both children stay at their
// preferred widths.
LayoutElement* Prefer(RectTransform* rt, float w, float h, float flexW = -1) {
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->preferredWidth = w;
    e->preferredHeight = h;
    e->flexibleWidth = flexW;
    return e;
}

// --- layout groups ---------------------------------------------------------------------------

TEST(LayoutGroups, RowsShareTheirRoomByPreferredAndFlexibleSizes) {
    // The row spans -200 to 200, and padding leaves 380 x 80 starting at (-190, 40). Expanded: 380
    // - 20 - 150 = 210 spare, 105 each, so the widths are 205 and 155 and the second starts at
    // -190 + 205 + 20 = 35. Not expanded: the second starts at -190 + 100 + 20 = -70. Not
    // controlled: the children and the gap take 170, centred from -85, so the second starts at -85
    // + 120 = 35, and a height of 50 puts the tops at 25.
    struct Case {
        const char* what;
        bool control, expand;
        TextAnchor alignment;
        Box first, second;
    };
    // A 400 x 100 row, padding 10 all round, spacing 20; children prefer 100 x 40 and 50 x 60.
    const Case cases[] = {
        {"controlled and expanded: the 210 left over is shared equally",
         true,
         true,
         TextAnchor::UpperLeft,
         {-190, 40, 205, 80},
         {35, 40, 155, 80}},
        {"controlled, not expanded: preferred sizes, aligned left",
         true,
         false,
         TextAnchor::UpperLeft,
         {-190, 40, 100, 40},
         {-70, 40, 50, 60}},
        {"not controlled: own sizes, centred",
         false,
         false,
         TextAnchor::MiddleCenter,
         {-85, 25, 100, 50},
         {35, 25, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps one case's rows and flags out of the next.
        TestWorld tw;
        Canvas* canvas = MakeOverlayCanvas(tw);
        RectTransform* row = MakeRect(tw, "Row", canvas->transform(), {}, {400, 100});
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 20;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        group->childAlignment = c.alignment;
        // The own sizes differ from the preferred ones (heights 50 and 50 against 40 and 60), so
        // the expected boxes show which of the two the group used.
        RectTransform* a = MakeRect(tw, "A", row, {}, {100, 50});
        RectTransform* b = MakeRect(tw, "B", row, {}, {50, 50});
        Prefer(a, 100, 40);
        Prefer(b, 50, 60);
        tw.Step();
        ExpectBox(a, c.first);
        ExpectBox(b, c.second);
    }
}

TEST(LayoutGroups, AColumnSkipsInactiveAndIgnoredChildrenAndFollowsChanges) {
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw);
    RectTransform* column = MakeRect(tw, "Column", canvas->transform(), {}, {200, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Width expansion stays at its default, which is why the children expected below are 200 wide
    // although they prefer 50. With height expansion on, the spare height would be shared out and
    // the 30-high rows would not hold.
    group->childForceExpandHeight = false;
    group->spacing = 5;
    RectTransform* a = MakeRect(tw, "A", column);
    RectTransform* hidden = MakeRect(tw, "Hidden", column);
    // Hidden and Ignored sit between A and B in sibling order, so counting either one would push B
    // down by its height and another gap.
    RectTransform* ignored = MakeRect(tw, "Ignored", column, {30, 30}, {10, 10});
    RectTransform* b = MakeRect(tw, "B", column);
    Prefer(a, 50, 30);
    Prefer(hidden, 50, 30);
    Prefer(b, 50, 30);
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    hidden->gameObject()->SetActive(false);
    tw.Step();
    ExpectBox(a, {-100, 200, 200, 30});
    // A fills 200 down to 170, then the gap of 5 puts B's top at 165. A gap left behind for a
    // skipped child would show here.
    ExpectBox(b, {-100, 165, 200, 30});
    ExpectNear(ignored->anchoredPosition(), {30, 30});

    // Nothing on the group itself is touched: activating a child must be enough to lay the column
    // out again. Hidden takes B's old place at 165, and B moves down by 30 + 5 to 130.
    hidden->gameObject()->SetActive(true);
    tw.Step();
    ExpectBox(hidden, {-100, 165, 200, 30});
    ExpectBox(b, {-100, 130, 200, 30});
}

TEST(LayoutGroups, GridsFillByRowsOrColumnsFromAnyCorner) {
    // Columns start at -165, -55 and 55, and row tops lie at 165, 55 and -55. Filling by rows of
    // three, the sixth cell is column 2 of row 1, at (55, 55). From the right the columns are
    // mirrored, giving -165. From below, six cells make two rows kept at the top of the grid, so
    // the second row up has its top at 165. Filling by columns, or by rows of two, the sixth cell
    // is column 1 of row 2, at (-55, -55).
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 sixth;  // the top-left corner of the sixth cell, in the grid's space
    };
    // A 330 x 330 grid of 100 x 100 cells with 10 between: 3 columns fit.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {55, 55}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {-165, 55}},
        {GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {55, 165}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {-55, -55}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         {-55, -55}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        Canvas* canvas = MakeOverlayCanvas(tw);
        RectTransform* grid = MakeRect(tw, "Grid", canvas->transform(), {}, {330, 330});
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        std::vector<RectTransform*> cells;
        // Creation order is sibling order, and sibling order decides which cell a child gets, so
        // cells[5] is the sixth.
        for (int i = 0; i < 6; ++i) cells.push_back(MakeRect(tw, "Cell" + std::to_string(i), grid));
        tw.Step();
        Box sixth = BoxOf(cells[5]);
        SCOPED_TRACE(::testing::Message()
                     << "corner " << static_cast<int>(c.corner) << " axis " << static_cast<int>(c.axis)
                     << " constraint " << static_cast<int>(c.constraint));
        EXPECT_NEAR(sixth.left, c.sixth.x, 1e-3f);
        EXPECT_NEAR(sixth.top, c.sixth.y, 1e-3f);
        EXPECT_NEAR(sixth.width, 100, 1e-3f);
    }
}

TEST(LayoutGroups, AFitterGrowsAListWithItsRowsAndItsLabels) {
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw);
    RectTransform* list = MakeRect(tw, "List", canvas->transform(), {}, {300, 10});
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    list->SetPivot({0.5f, 1});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->padding = {0, 0, 4, 6};
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    // The group works out the preferred height from its children and the fitter applies it to the
    // list. Without the fitter the list would keep its starting height of 10.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Prefer(MakeRect(tw, "Row" + std::to_string(i), list), 100, 50);
    tw.Step();
    // Three rows of 50 plus the vertical padding of 4 + 6 make 160.
    EXPECT_NEAR(list->rect().height, 160, 1e-3f);

    // The label has no LayoutElement: its height in the column must come from the text itself, not
    // from the 10 it is created with.
    Text* label = MakeText(tw, "Label", list, {}, {300, 10}, "Two\nlines", 20);
    tw.Step();
    const float labelHeight = label->preferredHeight();
    // More than 30 at font size 20 means that both lines were counted, not just the first.
    EXPECT_GT(labelHeight, 30);
    EXPECT_NEAR(list->rect().height, 160 + labelHeight, 1e-2f);
    EXPECT_NEAR(label->rectTransform()->rect().height, labelHeight, 1e-2f);
}

// --- scroll views and masks ------------------------------------------------------------------

class ScrollViews : public ::testing::Test {
protected:
    // Builds a list whose scroll offset can be read straight from content's anchored y: 0 at the
    // top, 1000 - 200 = 800 at the end. At rest, row 0 covers y 100 to 0 around the screen centre
    // and row 1 covers 0 to -100. Tests that need another movement type change it after this.
    void SetUp() override {
        canvas = MakeOverlayCanvas(tw);
        // A 200 x 200 view at the screen centre over a column of ten 100-high rows.
        Image* view = MakeImage(tw, "View", canvas->transform(), {}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect(tw, "Content", view->rectTransform(), {}, {200, 1000});
        // The content is anchored across the view's top edge with its pivot there too. Once the
        // anchors stretch, the size delta's x is added to the view's width, so it is reset to 0
        // after the anchors are set; the 200 given at creation would make the content 400 wide.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        for (int i = 0; i < 10; ++i) {
            Button* b = MakeButton(tw, "Row" + std::to_string(i), content, {}, {200, 100});
            Prefer(dynamic_cast<RectTransform*>(b->transform()), 200, 100);
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
            rows.push_back(b);
        }
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        // Without inertia the content rests where the drag left it, so offsets can be checked
        // exactly after a release.
        scroll->inertia = false;
        // Runs the layout once so that the rows are in place before a test sends its first pointer
        // event.
        tw.Step();
    }

    // Moves in equal parts so that several frames see the drag. The last move has i == steps and
    // lands exactly on the end point, so the release adds no distance. It relies on tw alone, so
    // it still works after a test has replaced the scroll view.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        PressAt(tw, OverlayPoint(from));
        for (int i = 1; i <= steps; ++i) MoveTo(tw, OverlayPoint(Vector2::Lerp(from, to, i / float(steps))));
        ReleaseAt(tw, OverlayPoint(to));
    }

    TestWorld tw;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollViews, ADragScrollsWithoutAClickAndATapStillClicks) {
    ClickAt(tw, OverlayPoint({0, 50}));
    EXPECT_EQ(clicked, std::vector<int>{0});
    // The pointer goes up by 150, and the content follows one to one. Both ends lie over the list,
    // so a release treated as a click would add an entry.
    Drag({0, -50}, {0, 100});
    EXPECT_EQ(clicked, std::vector<int>{0}) << "the drag pressed no button";
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-2f);
    // Row 0 is now above the view: what lies at its old place is row 1, then row 2.
    ClickAt(tw, OverlayPoint({0, 25}));
    // A point at height y shows the list at depth 100 - y + offset. With an offset of 150, y = 25
    // is depth 225, in row 2, and y = -75 is depth 325, in row 3.
    ClickAt(tw, OverlayPoint({0, -75}));
    EXPECT_EQ(clicked, (std::vector<int>{0, 2, 3}));
}

TEST_F(ScrollViews, ClampedContentStopsAtBothEndsAndTheNormalizedPositionFollows) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    Drag({0, 90}, {0, 40});  // pulls the top down: no room that way
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // The normalized position runs from 1 at the top to 0 at the end, against the direction of the
    // offset: 0 gives 800 and 0.5 gives 400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);
    // A pull of 180 further up at the end must leave the offset at 800.
    Drag({0, -90}, {0, 90});
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-2f);
}

TEST_F(ScrollViews, ElasticContentSpringsBackAfterAPullPastItsEnd) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // The content is at its top, so pulling down opens a gap above row 0 and the offset turns
    // negative. Just a range is checked, which leaves the exact resistance free to change.
    Drag({0, 0}, {0, -80});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -1);
    EXPECT_GT(pulled, -80) << "the pull gives less than the pointer moved";
    // Inertia is off in this fixture, so the return to 0 comes from the elastic movement and not
    // from leftover speed.
    tw.RunFor(1.5);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.05f);
}

TEST_F(ScrollViews, WhatTheMaskCutsAwayIsNeitherHitNorDrawn) {
    // Row 2 hangs below the view: the point under the view's bottom edge hits nothing.
    ClickAt(tw, OverlayPoint({0, -150}));
    EXPECT_TRUE(clicked.empty());

    // Records the vertical extent of the submitted vertices. A clip passed along in the surface
    // state would not narrow these numbers: the geometry itself has to be cut at the mask.
    class Recorder : public NullRenderDevice {
    public:
        void DrawTriangles(const DynamicVertex* v, int n, const uint32_t* idx, int ni,
                           const SurfaceState& st) override {
            for (int i = 0; i < n; ++i) {
                minY = std::min(minY, v[i].position.y);
                maxY = std::max(maxY, v[i].position.y);
            }
            triangles += ni / 3;
            NullRenderDevice::DrawTriangles(v, n, idx, ni, st);
        }
        // The limits start inverted so that the first vertex replaces both.
        float minY = 1e9f, maxY = -1e9f;
        int triangles = 0;
    } device;
    RenderFrame frame(device, 0);
    CameraView screen;
    // Draws the overlay by hand into the recorder, using the layout left by the click's frames.
    UIModule::Of(&tw.world())->DrawOverlay(frame, screen);
    const float centre = Screen::height() / 2.0f;
    // Needed for the two checks after it: if nothing were drawn, minY would still be 1e9 and maxY
    // -1e9, and both would pass.
    EXPECT_GT(device.triangles, 0);
    // The view reaches 100 to either side of the screen centre, so the bounds hold whichever way
    // the device's y axis points.
    EXPECT_GE(device.minY, centre - 100 - 1e-2f);
    EXPECT_LE(device.maxY, centre + 100 + 1e-2f);
}

TEST_F(ScrollViews, AClickMayDestroyTheScrollViewAndAddAnother) {
    // The raw scroll pointer must not be used once the view is destroyed; the Ref can still be
    // tested and turns false.
    Ref<ScrollRect> old(scroll);
    Button* fresh = nullptr;
    int freshClicks = 0;
    // Runs while the click on row 0 is being dispatched and destroys that row along with its whole
    // view, so the event code must cope with its target vanishing midway. The new view takes the
    // same place on the screen.
    rows[0]->onClick.AddListener([&] {
        DestroyImmediate(scroll->gameObject());
        Image* view = MakeImage(tw, "View2", canvas->transform(), {}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        auto* s = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* c = MakeRect(tw, "Content2", view->rectTransform(), {}, {200, 400});
        s->content = Ref<RectTransform>(c);
        fresh = MakeButton(tw, "Fresh", c, {0, 0}, {200, 100});
        fresh->onClick.AddListener([&] { ++freshClicks; });
    });
    ClickAt(tw, OverlayPoint({0, 50}));
    EXPECT_FALSE(old);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(freshClicks, 1);
    // Drags the replacement view and runs a few more frames, so that anything still holding on to
    // the old view has a chance to log an error.
    Drag({0, 0}, {0, 60});
    tw.StepFrames(3);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// --- keyboard navigation ---------------------------------------------------------------------

class KeyboardNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeOverlayCanvas(tw);
        // Two rows of two buttons.
        const Vector2 places[] = {{-100, 100}, {100, 100}, {-100, -100}, {100, -100}};
        for (int i = 0; i < 4; ++i) {
            Button* b = MakeButton(tw, "B" + std::to_string(i), canvas->transform(), places[i], {80, 80});
            b->onClick.AddListener([this, i] { pressed.push_back(i); });
            buttons.push_back(b);
        }
        tw.Step();
    }
    // Press and release go into separate frames, so a repeated call with the same key counts as a
    // new press.
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        tw.Step();
        Input::QueueKey(k, false);
        tw.Step();
    }
    GameObject* selected() { return EventSystem::CurrentSelected(); }

    TestWorld tw;
    Canvas* canvas = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> pressed;
};

TEST_F(KeyboardNavigation, ArrowsMoveBetweenNeighboursAndEnterPresses) {
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), buttons[0]->gameObject()) << "the first arrow selects the top-left control";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(selected(), buttons[1]->gameObject());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(selected(), buttons[1]->gameObject()) << "nothing further right";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), buttons[3]->gameObject());
    // From button 3 at the bottom right, left leads to button 2, which Enter then presses.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_EQ(buttons[2]->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(KeyboardNavigation, AWindowOnTopKeepsTheKeysToItsOwnControls) {
    // The shade is created after the four buttons and covers them, and Ok is created after the
    // shade, so sibling order puts Ok on top and the others underneath.
    MakeImage(tw, "Shade", canvas->transform(), {0, 0}, {1200, 800});
    Button* ok = MakeButton(tw, "Ok", canvas->transform(), {0, 0}, {80, 40});
    ok->onClick.AddListener([this] { pressed.push_back(99); });
    buttons[1]->SetInteractable(false);
    tw.Step();
    // With nothing selected, the first arrow picks a starting control. Button 0 would be the
    // choice without the shade.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(selected(), ok->gameObject());
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(selected(), ok->gameObject()) << "the buttons under the shade cannot be reached";
    Key(KeyCode::Return);
    EXPECT_EQ(pressed, std::vector<int>{99});
}

TEST_F(KeyboardNavigation, EnterMayDestroyTheSelectedButtonAndAddAnother) {
    Button* added = nullptr;
    // The button is destroyed from within its own press, while it is also the selected object.
    buttons[0]->onClick.AddListener([&] {
        DestroyImmediate(buttons[0]->gameObject());
        added = MakeButton(tw, "Added", canvas->transform(), {-100, 250}, {80, 80});
    });
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    ASSERT_NE(added, nullptr);
    // The selection must be cleared, neither left on the destroyed button nor passed to the new
    // one.
    EXPECT_EQ(selected(), nullptr);
    Key(KeyCode::Return);  // nothing selected: nothing happens
    // Added stands at height 250, above the remaining buttons and in the left column, so a fresh
    // start picks it.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), added->gameObject());
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(ScrollViews, TheArrowsWalkDownAListAndScrollItIntoView) {
    auto key = [this](KeyCode k) {
        Input::QueueKey(k, true);
        tw.Step();
        Input::QueueKey(k, false);
        tw.Step();
    };
    key(KeyCode::DownArrow);
    EXPECT_EQ(EventSystem::CurrentSelected(), rows[0]->gameObject());
    // Rows 2 to 4 start out below the mask, where the pointer cannot hit them, yet the arrows must
    // still reach them.
    for (int i = 0; i < 4; ++i) key(KeyCode::DownArrow);
    EXPECT_EQ(EventSystem::CurrentSelected(), rows[4]->gameObject());
    // Row 4 (400 to 500 down the list) shows at the bottom of the 200-high view.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-2f);
    key(KeyCode::Return);
    EXPECT_EQ(clicked, std::vector<int>{4});
}

// --- best fit --------------------------------------------------------------------------------

TEST(BestFit, ALongTextShrinksToItsBoxAndAShortOneKeepsTheLargestSize) {
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw);
    // The two numbers bound the chosen size. Equal bounds ask for an exact size; 39 and 11 ask for
    // one strictly between the limits of 40 and 10.
    struct Case {
        const char* text;
        int expectAtMost, expectAtLeast;
    };
    const Case cases[] = {
        {"Play", 40, 40},
        {"Una frase bastante larga que no cabe en la caja", 39, 11},
        {"Muchisimas palabras muchisimas palabras muchisimas palabras muchisimas palabras muchisimas "
         "palabras muchisimas palabras muchisimas palabras muchisimas palabras muchisimas palabras",
         10, 10},
    };
    for (const Case& c : cases) {
        Text* t = MakeText(tw, "Label", canvas->transform(), {}, {200, 60}, c.text, 30);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 40;
        // No frame is stepped between setting the fields and this call, so the size has to be
        // worked out from their current values. The nominal size of 30 is no ceiling: "Play" grows
        // to 40.
        const int size = t->cachedFontSize();
        EXPECT_LE(size, c.expectAtMost) << c.text;
        EXPECT_GE(size, c.expectAtLeast) << c.text;
        // At the minimum size the text may still overflow its box, so the height is checked just
        // for larger sizes, with half a unit to spare over 60.
        if (size > 10) EXPECT_LE(t->Layout().height, 60.5f) << c.text;
        t->resizeTextForBestFit = false;
        EXPECT_EQ(t->cachedFontSize(), 30) << "without best fit the label keeps its size";
    }
}

// --- frame work only when needed -------------------------------------------------------------

TEST(InterfaceFrame, RectsMadeOrMovedBetweenFramesAreLaidOutAtTheNextFrame) {
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw);
    RectTransform* left = MakeRect(tw, "Left", canvas->transform(), {}, {200, 200});
    left->SetAnchoredPosition({-300, 0});
    RectTransform* right = MakeRect(tw, "Right", canvas->transform(), {}, {400, 200});
    right->SetAnchoredPosition({300, 0});
    RectTransform* corner = MakeRect(tw, "Corner", left, {}, {20, 20});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    tw.Step();
    // Anchored to the parent's top-right corner with no offset, the child sits at half the
    // parent's size from its centre: (100, 100) in Left and, once moved, (200, 100) in the wider
    // Right.
    ExpectNear(corner->localPosition(), {100, 100});
    // Moved to a wider parent without keeping its world place: the anchors hold in the new one.
    corner->SetParent(right, false);
    tw.Step();
    ExpectNear(corner->localPosition(), {200, 100});
    // The canvas follows a new screen size, and its children with it.
    const int w = Screen::width(), h = Screen::height();
    // The screen size is shared by the whole process, so it is put back below. The checks in
    // between are EXPECTs, which let the test run on to that point even when they fail.
    Screen::SetSize(w * 2, h);
    tw.Step();
    RectTransform* stretched = MakeRect(tw, "Stretched", canvas->transform(), {}, {0, 0});
    // With anchors at opposite corners and a size of 0, the rectangle is exactly as large as the
    // canvas, so its width reads back the canvas width.
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    tw.Step();
    EXPECT_NEAR(stretched->rect().width, w * 2.0f, 1e-3f);
    Screen::SetSize(w, h);
    tw.Step();
    EXPECT_NEAR(stretched->rect().width, static_cast<float>(w), 1e-3f);
}

TEST(InterfaceFrame, AStillMouseLeavesWhatItHoveredWhenThatIsHidden) {
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw);
    Button* b = MakeButton(tw, "Hover", canvas->transform(), {}, {100, 100});
    MoveTo(tw, OverlayPoint({0, 0}));
    // The last pointer event of the test. What changes after the highlight must come from the
    // button being hidden and shown, not from new input.
    Input::QueuePointer(OverlayPoint({0, 0}), PointerAction::Up, 0);
    tw.StepFrames(2);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    b->gameObject()->SetActive(false);
    tw.Step();
    const PointerEventData* mouse = UIModule::Of(&tw.world())->pointer(0);
    ASSERT_NE(mouse, nullptr);
    // The pointer must let go of the hidden button although the mouse never moved off it.
    EXPECT_FALSE(mouse->pointerEnter);
    b->gameObject()->SetActive(true);
    tw.Step();
    // The highlight from before must not survive being hidden, even with the mouse still resting
    // on the same spot.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
}

}  // namespace
}  // namespace engine
