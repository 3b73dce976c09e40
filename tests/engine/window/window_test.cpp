// The SDL window back end on the offscreen driver: events onto the input model, full screen,
// quitting, screenshots of the window's size.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/app/command_line.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image_io.h"
#include "engine/render/screen.h"
#include "engine/ui/text_input.h"
#include "engine/window/window_backend.h"
#include "tests/support/render_helpers.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Near;
using testing::TestWorld;

// Each test opens its own 400x300 back end and feeds it SDL events built by hand through
// HandleEvent, so no real user input is needed. Keys, mouse, touch and focus are read from Input
// after a TestWorld step, while quitting, full screen and typed text are checked straight after
// the event. Screenshots are checked by reading the written PNG back.
class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::GlScope::KeepDriverLoaded(); }
    void SetUp() override {
        // The driver preference has to be stated before Create, which is where the window and its
        // context are made.
        GlWindow::PreferOffscreenWithoutDisplay();
        WindowBackendOptions o;
        o.window.width = 400;
        o.window.height = 300;
        o.window.vsync = false;
        std::string error;
        backend = WindowBackend::Create(o, error);
        // A machine that cannot open the window skips the tests instead of failing them.
        // GoogleTest then leaves out the test body but still runs TearDown, where resetting an
        // empty pointer does nothing.
        if (!backend) GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here: " << error;
    }
    void TearDown() override {
        backend.reset();
        // Screen is static state that outlives the back end, so the 400x300 of this window must
        // not stay behind for the tests that follow.
        Screen::SetSize(1280, 720);
    }
    SDL_Event Key(SDL_Keycode k, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        return e;
    }
    std::unique_ptr<WindowBackend> backend;
};

TEST_F(Window, OpensAtTheAskedSizeAndQuitsOnClose) {
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(backend->WindowSize(), Vector2(400, 300));
    EXPECT_TRUE(Graphics::hasDevice());
    EXPECT_TRUE(backend->PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(backend->HandleEvent(quit));
    EXPECT_TRUE(backend->quitRequested());
    // The quit request sticks: PumpEvents returned true before the event and must return false
    // afterwards, with no new quit event sent.
    EXPECT_FALSE(backend->PumpEvents());
}

TEST_F(Window, KeysMouseTouchAndFocusReachTheInputModel) {
    TestWorld tw;
    backend->HandleEvent(Key(SDLK_SPACE, true));
    backend->HandleEvent(Key(SDLK_AC_BACK, true));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    backend->HandleEvent(down);
    // All three events go in before this one step, so every "down" check below must hold in the
    // same frame.
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("MainAction"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the phone's back key is the back key
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top, so 50 in a window 300 high becomes 300 - 50 = 250.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 250, 0));  // origin at the bottom left

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    backend->HandleEvent(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    backend->HandleEvent(finger);
    tw.Step();
    ASSERT_GE(Input::touchCount(), 1);
    bool found = false;
    // The touch is found by its phase, because the test relies neither on its index nor on the
    // list holding exactly one touch.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            found = true;
            // SDL gives finger positions as fractions of the window: 0.5 * 400 = 200, and y turned
            // over is (1 - 0.25) * 300 = 225.
            EXPECT_EQ(t.position, Vector2(200, 225));
        }
    }
    EXPECT_TRUE(found);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend->HandleEvent(focus);
    tw.Step();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is bounded by its size. The ğ takes two bytes in
    // UTF-8, which makes this a check of text beyond ASCII too.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ğ1");
    backend->HandleEvent(text);
    EXPECT_EQ(TextInput::Take(), "ğ1");
}

TEST_F(Window, F11AndAltEnterToggleFullScreen) {
    const bool before = backend->fullscreen();
    backend->HandleEvent(Key(SDLK_F11, true));
    if (backend->fullscreen() == before) GTEST_SKIP() << "this video driver has no full screen";
    EXPECT_EQ(Screen::fullScreen(), !before);
    backend->HandleEvent(Key(SDLK_RETURN, true, KMOD_LALT));
    EXPECT_EQ(backend->fullscreen(), before);
    EXPECT_EQ(Screen::fullScreen(), before);
}

TEST_F(Window, ScreenshotsAreThePngOfTheWindowBeforeAndAfterPresenting) {
    TestWorld tw;
    GameObject* go = tw.Make("Main Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.8f, 0.3f, 0.1f);
    const std::string file = ::testing::TempDir() + "tb_window_shot.png";
    for (bool afterPresent : {false, true}) {
        // Without this, the picture of the first pass could stand in for one that the second pass
        // failed to write.
        std::remove(file.c_str());
        ASSERT_TRUE(backend->PumpEvents());
        tw.Step(backend->FrameDelta());
        if (afterPresent) backend->Present(0);
        ASSERT_TRUE(backend->Screenshot(file));
        ImageData img;
        std::string error;
        ASSERT_TRUE(ReadPng(file, img, error)) << error;
        EXPECT_EQ(img.width, 400);
        EXPECT_EQ(img.height, 300);
        // One pixel is enough: the camera clears to a solid colour and the test puts nothing else
        // in the scene. The alpha is set to 255 here rather than read from the file.
        Color32 c{img.rgba[0], img.rgba[1], img.rgba[2], 255};
        EXPECT_TRUE(Near(c, cam->backgroundColor))
            << (afterPresent ? "after" : "before") << " Present: " << Describe(c);
    }
    std::remove(file.c_str());
}

TEST_F(Window, OptionsComeFromTheCommandLine) {
    CommandLine cmd;
    std::string error;
    ASSERT_TRUE(cmd.Parse({"--window", "800x600", "--print-fps"}, error)) << error;
    WindowBackendOptions o = WindowBackend::OptionsFrom(cmd);
    EXPECT_EQ(o.window.width, 800);
    EXPECT_EQ(o.window.height, 600);
    EXPECT_TRUE(o.printFps);
    CommandLine portrait;
    ASSERT_TRUE(portrait.Parse({"--portrait"}, error));
    o = WindowBackend::OptionsFrom(portrait);
    EXPECT_LT(o.window.width, o.window.height);
}

}  // namespace
}  // namespace engine
