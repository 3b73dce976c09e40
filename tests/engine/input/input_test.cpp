/*
 * Checks the input layer: events are queued first, BeginFrame applies them, and the queries then
 * answer for that one frame. Buttons and axes are derived from keys through settings that a JSON
 * file can rebind, and a text script can queue the same kinds of events at given times. Input is
 * static state, so the fixture resets it around each test and gathers log messages in a string for
 * the tests to compare.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Log::SetConsole(false);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        sink_ = Log::AddSink([this](const LogEntry& e) { log_ += e.message + "\n"; });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Log::SetConsole(true);
        Input::Reset();
    }
    // Holds the three answers for one button in one frame, so a single comparison also catches a
    // flag that should have been false.
    struct ButtonFrame {
        bool down, held, up;
        bool operator==(const ButtonFrame&) const = default;
    };
    static ButtonFrame Button(const char* name) {
        return {Input::GetButtonDown(name), Input::GetButton(name), Input::GetButtonUp(name)};
    }
    std::string log_;
    int sink_ = 0;
};

TEST_F(InputTest, ButtonDownHeldAndUpAcrossFrames) {
    Input::QueueKey(KeyCode::Space, true);
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, false, false}));  // nothing until the frame begins
    Input::BeginFrame();
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{true, true, false}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // A second press with no release between them must not count as a new press, so down stays
    // false in the next frame.
    Input::QueueKey(KeyCode::Space, true);  // key repeat while held
    Input::BeginFrame();
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, true, false}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::QueueKey(KeyCode::Space, false);
    Input::BeginFrame();
    // In the frame of the release, held is already false while up is true. Both are false one
    // frame later.
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, false, true}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameAreBothSeen) {
    Input::QueueKey(KeyCode::W, true);
    Input::QueueKey(KeyCode::W, false);
    Input::PressButton("Pause");
    Input::ReleaseButton("Pause");
    Input::BeginFrame();
    // W is bound to both MainAction and Up. When press and release fall in the same frame, held is
    // true as well, so code that only polls GetButton still sees the tap. The release of a longer
    // hold gives held false instead.
    for (const char* name : {"MainAction", "Up", "Pause"})
        EXPECT_EQ(Button(name), (ButtonFrame{true, true, true})) << name;
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Input::BeginFrame();
    for (const char* name : {"MainAction", "Up", "Pause"})
        EXPECT_EQ(Button(name), (ButtonFrame{false, false, false})) << name;
}

TEST_F(InputTest, AButtonStaysHeldWhileAnyOfItsKeysIs) {
    Input::QueueKey(KeyCode::Space, true);
    Input::BeginFrame();
    Input::QueueKey(KeyCode::UpArrow, true);
    Input::BeginFrame();
    // Space already holds MainAction, so a second key of the same button gives no new press. Up is
    // not bound to Space and does see one.
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, true, false}));
    EXPECT_EQ(Button("Up"), (ButtonFrame{true, true, false}));
    Input::QueueKey(KeyCode::Space, false);
    Input::BeginFrame();
    // Space is up but UpArrow still holds the button. The release is reported only when the last
    // held key goes up, as below.
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, true, false}));
    Input::QueueKey(KeyCode::UpArrow, false);
    Input::BeginFrame();
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Button("Up"), (ButtonFrame{false, false, true}));

    // The default bindings, and the back key is a key of its own.
    const std::pair<KeyCode, const char*> bindings[] = {
        {KeyCode::P, "Pause"}, {KeyCode::A, "Left"}, {KeyCode::RightArrow, "Right"}, {KeyCode::S, "Down"}};
    for (auto [key, name] : bindings) {
        Input::QueueKey(key, true);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetButtonDown(name)) << name;
        // This release is applied by the BeginFrame of the next turn, together with the next key's
        // press. The last one is applied along with Escape below.
        Input::QueueKey(key, false);
    }
    Input::QueueKey(KeyCode::Escape, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButton("Pause"));
}

TEST_F(InputTest, AxesFollowTheirKeys) {
    Input::QueueKey(KeyCode::RightArrow, true);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed value moves 3 units per second: 3 × 0.1 s = 0.3. The raw value jumps to 1 at
    // once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6);
    // Five more steps of 0.3 would reach 1.8, so the exact 1.0 shows that the value is clamped.
    for (int i = 0; i < 5; ++i) Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::QueueKey(KeyCode::A, true);  // both directions cancel out
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // With both keys held the target is 0 and the value falls back at the same rate: 1.0 - 0.3 =
    // 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-6);
    Input::QueueKey(KeyCode::RightArrow, false);
    Input::BeginFrame(0.1f);  // reversing snaps through 0
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Without the snap the value would be 0.7 - 0.3 = 0.4. It drops to 0 first and then moves 0.3
    // the other way.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-6);
    Input::QueueKey(KeyCode::W, true);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, PointerTapsAndTouches) {
    // A tap spans two frames: the press arrives with the next BeginFrame and the release with the
    // one after it.
    Input::Tap(Vector2(640, 360));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(640, 360, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FALSE(Input::GetButton("MainAction"));  // the pointer is not the jump button
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is still listed for the frame in which it ends, and is gone in the next one.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A second finger moves; a quick press and release inside one frame.
    Input::QueuePointer(Vector2(10, 10), PointerAction::Down, 1);
    Input::BeginFrame();
    Input::QueuePointer(Vector2(15, 12), PointerAction::Move, 1);
    // Finger 0 goes down and up before the frame begins. It drives mouse button 0, which then
    // reads down, held and up all at once.
    Input::QueuePointer(Vector2(5, 5), PointerAction::Down, 0);
    Input::QueuePointer(Vector2(5, 5), PointerAction::Up, 0);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 was pressed after finger 1 but is listed first, so touches are not in the order of
    // their presses.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is measured from the position in the frame before: (15, 12) - (10, 10) = (5, 2).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(5, 2));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // A touch has one phase per frame, so the quick press shows Began first and its Ended is held
    // over to this frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // the button's release was last frame

    // An index past the end gives a touch with finger id -1 and a log message.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
    EXPECT_NE(log_.find("no touch 5"), std::string::npos);
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
    Input::QueueKey(KeyCode::Space, true);
    Input::QueuePointer(Vector2(1, 1), PointerAction::Down, 0);
    Input::BeginFrame();
    Input::QueueFocus(false);
    Input::QueuePause(true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());
    EXPECT_TRUE(Input::isPaused());
    EXPECT_TRUE(Input::pauseChanged());
    // No key release was queued: the button goes up because of the focus and pause events
    // themselves.
    EXPECT_EQ(Button("MainAction"), (ButtonFrame{false, false, true}));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so the interrupted touch can be told apart from a finished tap.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::QueueFocus(false);  // no change, no news
    Input::BeginFrame();
    EXPECT_FALSE(Input::focusChanged());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, UnknownButtonsAreReportedOnce) {
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    // Two different queries with the same unknown name leave one line. Comparing the whole log
    // also shows that nothing else was reported.
    EXPECT_EQ(log_, "Input: no virtual button named \"Jump\"\n");
}

TEST_F(InputTest, SettingsFileRebindsAndReportsMistakes) {
    InputSettings shipped;
    std::string error;
    ASSERT_TRUE(InputSettings::LoadFile(std::string(TB_ASSET_DIR) + "/settings/input.json", shipped, error))
        << error;
    InputSettings defaults = InputSettings::Defaults();
    // Equal counts, together with finding every default by name, tie the shipped file to the
    // built-in bindings. Changing a default in only one of the two places fails here.
    ASSERT_EQ(shipped.buttons.size(), defaults.buttons.size());
    for (const auto& b : defaults.buttons) {
        ASSERT_NE(shipped.FindButton(b.name), nullptr) << b.name;
        EXPECT_EQ(shipped.FindButton(b.name)->keys, b.keys) << b.name;
    }

    InputSettings custom;
    // A key list in the file replaces the default list instead of adding to it, so Space no longer
    // triggers MainAction below.
    ASSERT_TRUE(InputSettings::Parse(R"({"buttons": {"MainAction": ["Return"]}})", custom, error)) << error;
    Input::SetSettings(custom);
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueKey(KeyCode::P, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("MainAction"));
    EXPECT_TRUE(Input::GetButtonDown("Pause"));  // untouched defaults stay
    Input::QueueKey(KeyCode::Return, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("MainAction"));

    // Columns count from 1. The text {"buttons": with its trailing space is 12 characters long, so
    // the missing value is reported at column 13. In the next entry the number starts at column 22
    // and is too large for a double. That syntax error is reported although "buttons" is also of
    // the wrong type.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"buttons": {"MainAction": ["Spcae"]}})", "button \"MainAction\": unknown key \"Spcae\""},
        {R"({"buttons": {"MainAction": "Space"}})", "button \"MainAction\" must be a list of key names"},
        {R"({"axes": {"Horizontal": {"sensitivity": -1}}})",
         "axis \"Horizontal\".sensitivity must be a number"},
        {R"({"buttons": )", "line 1, column 13: malformed JSON"},
        {R"({"buttons": [], "x": 1e400})", "line 1, column 22: malformed JSON: number overflow"},
        {R"([])", "not a JSON object"},
    };
    for (auto [json, message] : bad) {
        // Each case starts from a fresh copy of the defaults, but error is shared, so Parse has to
        // replace the message of the case before.
        InputSettings out = defaults;
        EXPECT_FALSE(InputSettings::Parse(json, out, error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    EXPECT_FALSE(InputSettings::LoadFile("/nonexistent/input.json", custom, error));
    EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);
}

TEST_F(InputTest, ScriptParsesCommandsInTimeOrder) {
    // The lines are out of time order and mix both line endings, a comment line, a trailing
    // comment, a blank line and a time with an "s" suffix.
    const char* text =
        "# a run\r\n"
        "2.0 key Escape down\r\n"
        "1.5 down MainAction   # jump\n"
        "\n"
        "1.7s up MainAction\n"
        "3 tap 640 360\n"
        "3.5 pointer move 10 20 2\n"
        "4.0 focus off\n"
        "4.5 pause on\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "run.txt", script, error)) << error;
    const auto& events = script.Events();
    // Nine lines give seven events, since the comment line and the blank one give none.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].time, 1.5);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::ButtonDown);
    // Sorting by time moves this event to the front, but it keeps its line number in the text for
    // messages.
    EXPECT_EQ(events[0].line, 3);
    // 1.7 has no exact binary form, so this equality needs the time to be kept as a double.
    EXPECT_EQ(events[1].time, 1.7);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[2].key, KeyCode::Escape);
    EXPECT_EQ(events[3].position, Vector2(640, 360));
    // The optional third number of a pointer command is the finger id.
    EXPECT_EQ(events[4].id, 2);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Focus);
    EXPECT_FALSE(events[5].on);
    EXPECT_TRUE(events[6].on);
}

TEST_F(InputTest, ScriptErrorsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down MainAction\n\n1.5 down Jump\n", "run.txt:3: no virtual button named \"Jump\""},
        {"x down MainAction", "run.txt:1: expected a time in seconds first, not \"x\""},
        {"-1 down MainAction", "run.txt:1: expected a time"},
        {"# c\n1 jump", "run.txt:2: unknown command \"jump\""},
        {"1 key Spcae down", "run.txt:1: unknown key \"Spcae\""},
        {"1 key Escape sideways", "run.txt:1: expected down or up after the key"},
        {"1 tap 1", "run.txt:1: \"tap\" needs 2 arguments"},
        {"1 tap 1 2 3", "run.txt:1: \"tap\" takes at most 2 arguments"},
        {"1 tap 1 y", "run.txt:1: bad position \"1 y\""},
        {"1 focus maybe", "run.txt:1: expected on or off"},
        {"1 pointer down 1 2 -3", "run.txt:1: bad pointer id \"-3\""},
        {"2.5", "run.txt:1: a command must follow the time"},
    };
    for (auto [text, message] : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "run.txt", script, error)) << text;
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(message, 0), 0u) << "got: " << error;
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::LoadFile("/nonexistent/run.txt", script, error));
    EXPECT_EQ(error.rfind("/nonexistent/run.txt: cannot read", 0), 0u) << error;
}

TEST_F(InputTest, ScriptPlaysEventsOnTheFrameTheirTimeIsReached) {
    InputScript script;
    std::string error;
    // The down and up events share one time and must keep their order in the text, so that the
    // button is pressed before it is released.
    ASSERT_TRUE(InputScript::Parse("1.5 down MainAction\n1.5 up MainAction\n2 key Escape down\n", "s", script,
                                   error));
    // 60 frames a second with float sums, as a frame loop would add them.
    float time = 0;
    // -1 means that the press was not seen in any frame.
    int downFrame = -1, escapeFrame = -1;
    for (int frame = 1; frame <= 150; ++frame) {
        time += 1.0f / 60.0f;
        // Update queues the events that are due and BeginFrame applies them. The other order would
        // show each press one frame late.
        script.Update(time);
        Input::BeginFrame(1.0f / 60.0f);
        if (Input::GetButtonDown("MainAction")) {
            EXPECT_TRUE(Input::GetButtonUp("MainAction"));
            downFrame = frame;
        }
        if (Input::GetKeyDown(KeyCode::Escape)) escapeFrame = frame;
    }
    // 1.5 s × 60 = frame 90 and 2 s × 60 = frame 120. Adding 1/60 as a float is inexact, and a sum
    // just below the event's time must not push it into the next frame.
    EXPECT_EQ(downFrame, 90);
    EXPECT_EQ(escapeFrame, 120);
    EXPECT_TRUE(script.Finished());
}

}  // namespace
