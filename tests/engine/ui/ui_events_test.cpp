// Pointer routing: the topmost element gets the events, open windows block what lies under
// them, canvas groups, interactable controls, selection, drags; sliders, toggles, input fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_module.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

// Writes down every event it gets, as "Name:Event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Borrowed, not owned: Zone points it at the fixture's vector. Add uses it unchecked, so a
    // recorder has to be given a log before the pointer can reach it.
    std::vector<std::string>* log = nullptr;
    // The object's name tells recorders apart in one shared log: pressing the element "Front"
    // writes "Front:Down".
    void Add(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerEnter(const PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
};

// Every test runs on a new fixture object, so the world, the overlay canvas and the log start
// fresh. Tests build elements with Zone, drive the pointer with the helpers, then read the log
// through Count or Joined.
class UiEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the canvas is made. The camera test writes its points out as 640 + x and 360
        // + y, half of this size, so the two must change together.
        Screen::SetSize(1280, 720);
        canvas = MakeOverlayCanvas(tw);
    }
    Recorder* Zone(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        // The image is what the pointer can hit; the recorder on the same object only listens. The
        // position is the centre's offset from the parent's centre, so {50, 0} with a width of 200
        // covers x from -50 to 150.
        Image* img = MakeImage(tw, name, parent, pos, size);
        auto* r = img->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    int Count(const std::string& entry) const {
        // Whole entries are compared, so the element's name and the event must both match.
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    std::string Joined() const {
        std::string s;
        // A space follows each entry, the last one too, so an expected string ends with a space;
        // an empty log gives an empty string.
        for (auto& e : log) s += e + " ";
        return s;
    }

    TestWorld tw;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiEvents, TheTopmostElementGetsThePointer) {
    Zone("Back", canvas->transform(), {0, 0}, {400, 400});
    Zone("Front", canvas->transform(), {50, 0}, {200, 200});
    // x = 60 lies in both elements, Back reaching from -200 to 200 and Front from -50 to 150. They
    // share a canvas and a parent, so the sibling made later wins.
    ClickAt(tw, OverlayPoint({60, 0}));
    EXPECT_EQ(Count("Front:Down"), 1) << Joined();
    EXPECT_EQ(Count("Front:Click"), 1) << Joined();
    EXPECT_EQ(Count("Back:Down"), 0) << Joined();
    // Outside the front element the back one gets it.
    log.clear();
    // Left of Front's edge at -50 but still inside Back's at -200.
    ClickAt(tw, OverlayPoint({-150, 0}));
    EXPECT_EQ(Count("Back:Click"), 1) << Joined();
    // A canvas with a higher sorting order is above, whatever the creation order.
    log.clear();
    Canvas* top = MakeOverlayCanvas(tw, "Top", 5);
    Zone("Popup", top->transform(), {0, 0}, {100, 100});
    // The older canvas now outranks the newer one, which was made with 5. The centre lies in both
    // Popup and Front, so the sorting order alone decides.
    canvas->sortingOrder = 10;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(Count("Front:Click"), 1) << Joined();
    EXPECT_EQ(Count("Popup:Click"), 0) << Joined();
    log.clear();
    // 20 against 10 turns the result round at the same point, with nothing else moved.
    top->sortingOrder = 20;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(Count("Popup:Click"), 1) << Joined();
    EXPECT_EQ(Count("Front:Click"), 0) << Joined();
}

TEST_F(UiEvents, AnOpenWindowBlocksTheButtonUnderIt) {
    Button* button = MakeButton(tw, "Play", canvas->transform(), {0, 0}, {200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A window: a full-screen backdrop and a panel, with no handlers of its own.
    RectTransform* window = MakeRect(tw, "Window", canvas->transform(), {0, 0}, {1280, 720});
    // Half transparent and without a handler, it still stops the click. The window is a sibling of
    // the button and not its child, so a hit on the backdrop has no way up to the button.
    MakeImage(tw, "Backdrop", window, {0, 0}, {1280, 720}, Color(0, 0, 0, 0.5f));
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 0);
    // An inactive window takes its backdrop out of the hit test as well, and the same click now
    // reaches the button.
    window->gameObject()->SetActive(false);
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The label of a button is part of the button: a click on it still clicks the button.
    MakeText(tw, "Label", button->transform(), {0, 0}, {200, 100}, "Play");
    // The label covers the whole button and is hit first. It handles no clicks itself, so the
    // click goes to the button above it in the hierarchy.
    ClickAt(tw, OverlayPoint({10, 10}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, AWindowClosedToScaleZeroNoLongerBlocksTheButtonUnderIt) {
    Button* button = MakeButton(tw, "Play", canvas->transform(), {0, 0}, {200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Centred on the button, as a window over the menu; closed by scaling it to 0, still active.
    RectTransform* window = MakeRect(tw, "Window", canvas->transform(), {0, 0}, {600, 400});
    MakeImage(tw, "Panel", window, {0, 0}, {600, 400});
    MakeButton(tw, "Claim", window, {0, 0}, {200, 100});
    // The panel and the Claim button shrink to a single point, exactly where the click lands. A
    // rectangle without any area must not count as hit, even there.
    window->SetLocalScale(Vector3(0, 0, 0));
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    window->SetLocalScale(Vector3(1, 0, 1));
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, CanvasGroupsAlphaZeroStillCatchesButBlocksRaycastsOffLetsThrough) {
    Recorder* under = Zone("Under", canvas->transform(), {0, 0}, {300, 300});
    RectTransform* zones = MakeRect(tw, "TouchZones", canvas->transform(), {0, 0}, {300, 300});
    auto* group = zones->gameObject()->AddComponent<CanvasGroup>();
    // Makes Jump invisible, which has no bearing on the hit test: touch zones can stay unseen and
    // still catch the pointer.
    group->alpha = 0;
    Zone("Jump", zones, {0, 0}, {300, 300});
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(Count("Jump:Down"), 1) << Joined();
    EXPECT_EQ(Count("Jump:Up"), 1) << Joined();
    EXPECT_EQ(Count("Under:Down"), 0) << Joined();
    log.clear();
    // The group sits on the parent of Jump, so the switch works for everything below it. Jump is
    // passed over and Under gets the press.
    group->blocksRaycasts = false;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(Count("Jump:Down"), 0) << Joined();
    EXPECT_EQ(Count("Under:Down"), 1) << Joined();
    // An image that is not a raycast target lets the pointer through too.
    log.clear();
    // Blocking is switched back on first, so that the raycast targets turned off next are the only
    // reason for the click to pass.
    group->blocksRaycasts = true;
    for (Graphic* g : zones->gameObject()->GetComponentsInChildren<Graphic>()) g->raycastTarget = false;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(Count("Under:Down"), 1) << Joined();
    (void)under;
}

TEST_F(UiEvents, ANonInteractableButtonIgnoresClicksAndShowsItsDisabledColour) {
    Button* button = MakeButton(tw, "Buy", canvas->transform(), {0, 0}, {200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    tw.Step();
    button->SetInteractable(false);
    tw.Step();
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 0);
    auto* img = button->GetComponent<Image>();
    // Colour changes fade in over time, so the test waits before comparing. The tint is read from
    // crossFadeColor, apart from the image's own colour.
    tw.RunFor(0.2);
    EXPECT_NEAR(img->crossFadeColor().a, button->colors.disabledColor.a, 1e-3f);
    // A canvas group above it can make it non-interactable too.
    button->SetInteractable(true);
    // The button's own flag is true again by now, so the group on the canvas is the only thing
    // that holds the click back. Setting the group's flag to true is then enough to bring the
    // button back.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    ClickAt(tw, OverlayPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
    // While pressed over it the button shows its pressed colour.
    PressAt(tw, OverlayPoint({0, 0}));
    // The pointer is still down while the fade runs; a release before the check would let the
    // colour leave the pressed state.
    tw.RunFor(0.2);
    EXPECT_NEAR(img->crossFadeColor().r, button->colors.pressedColor.r, 1e-3f);
    ReleaseAt(tw, OverlayPoint({0, 0}));
}

TEST_F(UiEvents, EnterExitDownUpClickAndDragInOrder) {
    Zone("A", canvas->transform(), {-200, 0}, {200, 200});
    Zone("B", canvas->transform(), {200, 0}, {200, 200});
    // Hovering first gets the Enter out of the way, so the log of the press below starts with
    // Down.
    MoveTo(tw, OverlayPoint({-200, 0}));
    EXPECT_EQ(Joined(), "A:Enter ");
    log.clear();
    PressAt(tw, OverlayPoint({-200, 0}));
    MoveTo(tw, OverlayPoint({-195, 0}));  // under the drag threshold
    MoveTo(tw, OverlayPoint({-150, 0}));
    MoveTo(tw, OverlayPoint({200, 0}));  // over B while still pressed
    ReleaseAt(tw, OverlayPoint({200, 0}));
    // The 5 pixel move logs nothing. The move to -150 passes the threshold while still over A:
    // BeginDrag and Drag. The move to 200 gives Exit and Enter as the pointer changes elements,
    // yet the Drag stays with A, which was pressed. The release over B sends Up and EndDrag to A
    // too, and no click, since press and release were over different elements.
    EXPECT_EQ(Joined(), "A:Down A:BeginDrag A:Drag A:Exit B:Enter A:Drag A:Up A:EndDrag ");
    EXPECT_EQ(Count("A:Click") + Count("B:Click"), 0);
    // Pressing and releasing over the same element clicks it.
    log.clear();
    ClickAt(tw, OverlayPoint({200, 0}));
    // No Enter here: the pointer has been over B since the drag ended.
    EXPECT_EQ(Joined(), "B:Down B:Up B:Click ");
}

TEST_F(UiEvents, PressingAButtonSelectsItAndPressingNothingDeselects) {
    Button* button = MakeButton(tw, "Start", canvas->transform(), {0, 0}, {200, 100});
    ClickAt(tw, OverlayPoint({0, 0}));
    // The static accessor already works here, before the test has added an EventSystem component.
    EXPECT_EQ(EventSystem::CurrentSelected(), button->gameObject());
    // The button ends at 100 by 50 from the centre, so this press lands on no element and clears
    // the selection.
    ClickAt(tw, OverlayPoint({500, 300}));
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    // With the component present the selection can also be set from code, without a pointer, and
    // read back through the current event system.
    auto* es = tw.Make("EventSystem")->AddComponent<EventSystem>();
    es->SetSelectedGameObject(button->gameObject());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject());
}

TEST_F(UiEvents, CameraCanvasesAreHitThroughTheirCamera) {
    GameObject* camGo = tw.Make("UICamera");
    camGo->transform()->SetPosition({10, 0, -30});
    // The camera is both moved and turned, so a hit test that ignored its transform would miss the
    // zone.
    camGo->transform()->SetEulerAngles({0, 20, 0});
    auto* cam = camGo->AddComponent<Camera>();
    Canvas* c = MakeOverlayCanvas(tw, "Gameplay");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Ref<Camera>(cam);
    Zone("Pause", c->transform(), {500, 250}, {100, 100});
    // A plain screen point this time: half the screen plus the zone's offset gives 1140, 610. That
    // is the middle of the zone seen through the camera, as canvas units are screen pixels here.
    ClickAt(tw, {640 + 500, 360 + 250});
    EXPECT_EQ(Count("Pause:Click"), 1) << Joined();
    // The overlay canvas is above the camera canvas.
    Zone("Cover", canvas->transform(), {500, 250}, {100, 100});
    log.clear();
    // Cover has the same offset in the overlay canvas, so both zones lie under this very point and
    // only the order of the canvases decides.
    ClickAt(tw, {640 + 500, 360 + 250});
    EXPECT_EQ(Count("Cover:Click"), 1) << Joined();
    EXPECT_EQ(Count("Pause:Click"), 0) << Joined();
}

TEST_F(UiEvents, SlidersTogglesAndInputFields) {
    // A slider 200 wide whose fill follows the value.
    Image* bg = MakeImage(tw, "Slider", canvas->transform(), {0, 0}, {200, 20});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(tw, "Fill", bg->transform(), {0, 0}, {0, 0});
    slider->fillRect = Ref<RectTransform>(fill);
    // The minimum is left at its default of 0, so a value of 2.5 is a quarter of the range and the
    // fill's right anchor goes to 0.25.
    slider->maxValue = 10;
    float seen = -1;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    // A value set from code reaches the listeners as well, not only one set by dragging.
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(seen, 2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // The slider runs from -100 to 100, so 50 is 150 of 200 along, or 0.75 of 10. The press alone
    // moves the value; no drag is needed.
    PressAt(tw, OverlayPoint({50, 0}));  // three quarters along
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    // 50 beyond the right end. The slider keeps following the pointer outside its rectangle, and
    // the value stops at the maximum.
    MoveTo(tw, OverlayPoint({150, 0}));  // dragged past the end
    ReleaseAt(tw, OverlayPoint({150, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->wholeNumbers = true;
    // Whole numbers apply to values set from code too: 3.4 becomes 3.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);

    Image* box = MakeImage(tw, "Toggle", canvas->transform(), {0, -100}, {40, 40});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage(tw, "Check", box->transform(), {0, 0}, {30, 30});
    // The check mark covers the clicked point, but as a child of the toggle's box it passes the
    // click up to it.
    toggle->graphic = Ref<Graphic>(check);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ClickAt(tw, OverlayPoint({0, -100}));
    ClickAt(tw, OverlayPoint({0, -100}));
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->isOn());

    Image* fieldBg = MakeImage(tw, "Level", canvas->transform(), {0, 100}, {200, 40});
    auto* field = fieldBg->gameObject()->AddComponent<InputField>();
    Text* label = MakeText(tw, "Text", fieldBg->transform(), {0, 0}, {200, 40}, "");
    field->textComponent = Ref<Text>(label);
    // Has to be set before the typing: it makes the field drop the letter, so "12a3" arrives as
    // "123".
    field->contentType = InputField::ContentType::IntegerNumber;
    std::string ended;
    field->onEndEdit.AddListener([&](std::string s) { ended = s; });
    ClickAt(tw, OverlayPoint({0, 100}));
    // The click gives the field the focus, and the focus is what asks for text input.
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::wanted());
    // Queued text, like the queued keys below, takes effect in the next step, so each check comes
    // after one.
    TextInput::Queue("12a3");
    tw.Step();
    EXPECT_EQ(field->text(), "123");
    Input::QueueKey(KeyCode::Backspace, true);
    tw.Step();
    Input::QueueKey(KeyCode::Backspace, false);
    // Queued with the release of Backspace, so one step sees both. Backspace was down for a single
    // step and took one character, "123" to "12".
    Input::QueueKey(KeyCode::Return, true);
    tw.Step();
    Input::QueueKey(KeyCode::Return, false);
    // Return ends the edit: the listener gets the final text, the field loses the focus and the
    // label shows the same text.
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(ended, "12");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text(), "12");
}

}  // namespace
}  // namespace engine

namespace {

// The test world's helpers reach interface elements by path, as game tests do with screens.
TEST(UiByPath, ClickPathPressesTheButtonThereAndLabelsAndImagesAreFoundByPath) {
    using namespace engine;
    using namespace engine::testing;
    TestWorld tw;
    Canvas* canvas = MakeOverlayCanvas(tw, "Canvas");
    Image* panel = MakeImage(tw, "Panel", canvas->transform(), {100, 0}, {300, 200});
    Button* play = MakeButton(tw, "Play", panel->transform(), {0, 0}, {120, 60});
    MakeText(tw, "Title", panel->transform(), {0, 80}, {200, 30}, "Title", 20);
    int clicks = 0;
    play->onClick.AddListener([&clicks] { ++clicks; });
    tw.Step();
    EXPECT_TRUE(ClickPath(tw, "Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    // A path that leads to no object gives false, with no click anywhere.
    EXPECT_FALSE(ClickPath(tw, "Canvas/Panel/Nowhere"));
    EXPECT_NE(LabelAt("Canvas/Panel/Title"), nullptr);
    // The helper returns the component itself, so the pointers can be compared.
    EXPECT_EQ(ImageAt("Canvas/Panel"), panel);
    // An element covering the button takes the click instead.
    MakeImage(tw, "Cover", canvas->transform(), {100, 0}, {300, 200});
    tw.Step();
    // Still true, although the cover, a later sibling with the panel's rectangle, takes the click.
    // The result says that the path was found, not that the button was pressed; only the click
    // count tells that.
    EXPECT_TRUE(ClickPath(tw, "Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
