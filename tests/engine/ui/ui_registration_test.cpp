// The interface module's lists of canvases and controls: owned by the engine, and safe against
// what click handlers and drawing do while they are walked.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

// These two forget the base OnDisable, so they never take themselves off the module's lists.
class CarelessCanvas : public Canvas {
public:
    void OnDisable() override {}
};
class CarelessButton : public Button {
public:
    void OnDisable() override {}
};

// An image whose drawing, the first time, does what the test asks.
class Scribble : public Image {
public:
    std::function<void()> onFirstDraw;
    int draws = 0;
    void PopulateMesh(UIGeometryWriter& out, const Color& vertexColor) override {
        ++draws;
        if (onFirstDraw) std::exchange(onFirstDraw, nullptr)();
        Image::PopulateMesh(out, vertexColor);
    }
};

class UiRegistration : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }

    template <typename C = Canvas>
    Canvas* NewCanvas(const std::string& name, int sortingOrder = 0) {
        RectTransform* rt = MakeRect(tw, name, nullptr);
        Canvas* c = rt->gameObject()->AddComponent<C>();
        c->sortingOrder = sortingOrder;
        c->UpdateRootTransform();
        return c;
    }
    template <typename B = Button>
    B* NewButton(Canvas* canvas, const std::string& name, Vector2 pos, int* clicks) {
        Image* img = MakeImage(tw, name, canvas->transform(), pos, {100, 100});
        B* b = img->gameObject()->template AddComponent<B>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Scribble* NewScribble(Canvas* canvas, const std::string& name) {
        RectTransform* rt = MakeRect(tw, name, canvas->transform(), {0, 0}, {50, 50});
        return rt->gameObject()->AddComponent<Scribble>();
    }

    TestWorld tw;
};

TEST_F(UiRegistration, ACanvasAndAButtonThatForgetTheBaseOnDisableAreSkippedThenDropped) {
    int clicks = 0;
    Canvas* canvas = NewCanvas<CarelessCanvas>("Careless");
    NewButton<CarelessButton>(canvas, "Play", {0, 0}, &clicks);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    canvas->SetEnabled(false);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    canvas->SetEnabled(true);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 2);

    // Destroyed without leaving the lists: the module walks them every frame without touching
    // what is gone (the sanitizer build checks), and nothing is hit there any more.
    Destroy(canvas->gameObject());
    tw.StepFrames(3);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(UiRegistration, AClickHandlerMayDestroyItsCanvasAndAnotherAndMakeANewOne) {
    int clicks = 0, otherClicks = 0, newClicks = 0;
    Canvas* own = NewCanvas("Own", 1);
    Canvas* other = NewCanvas("Other", 0);
    Button* play = NewButton(own, "Play", {0, 0}, &clicks);
    NewButton(other, "Under", {0, 0}, &otherClicks);
    Ref<Canvas> ownRef(own), otherRef(other);
    play->onClick.AddListener([&] {
        DestroyImmediate(other->gameObject());
        Canvas* fresh = NewCanvas("Fresh", 2);
        NewButton(fresh, "Again", {0, 0}, &newClicks);
        DestroyImmediate(own->gameObject());
    });
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ownRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(otherClicks, 0);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(newClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRegistration, DrawingMayDestroyAndAddCanvasesAndGraphics) {
    tw.world().GetModule<RenderModule>()->SetDrawHeadless(true);
    Canvas* first = NewCanvas("First", 0);
    Canvas* second = NewCanvas("Second", 1);
    Scribble* saboteur = NewScribble(first, "Saboteur");
    Scribble* sibling = NewScribble(first, "Sibling");
    Scribble* later = NewScribble(second, "Later");
    Scribble* added = nullptr;
    Ref<Scribble> siblingRef(sibling), laterRef(later), selfRef(saboteur);
    saboteur->onFirstDraw = [&] {
        DestroyImmediate(sibling->gameObject());
        DestroyImmediate(second->gameObject());
        added = NewScribble(NewCanvas("Third", 2), "Added");
        DestroyImmediate(saboteur->gameObject());
    };
    tw.Step();
    EXPECT_FALSE(selfRef);
    EXPECT_FALSE(siblingRef);  // destroyed before its turn
    EXPECT_FALSE(laterRef);
    ASSERT_NE(added, nullptr);
    tw.StepFrames(2);
    // Added while the canvases were drawn: drawn from the next frame on.
    EXPECT_EQ(added->draws, 2);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace engine
