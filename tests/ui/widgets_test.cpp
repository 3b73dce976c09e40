// The widgets: the hopping button (real time, flash, leaves, back at rest after a disable), the
// beating button (its timing, overrides and clean stop) and the focus on enable.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"
#include "ui/widgets.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Checks three widgets by sampling position, scale, flash amount or selection at moments chosen
// around their motions. The jumping button is timed with real time, which runs on at time scale 0,
// and the beating button with game time, which does not. Each motion is sampled shortly before and
// after its expected start, so the numbers in the tests are the widgets' schedule with a small
// margin. Several checks come straight after SetActive with no step between, which proves that the
// enable or disable did the work.
constexpr float kRest = 300;
constexpr float kHop = 40;

class Widgets : public ::testing::Test {
protected:
    TestWorld tw;
    Canvas* canvas = nullptr;

    void SetUp() override { canvas = MakeOverlayCanvas(tw); }
    // The time scale is global and two tests set it to 0. Resetting it here also covers a test
    // that stops early at a failed assertion.
    void TearDown() override { Time::SetTimeScale(1); }

    GameObject* MakeButtonAt(const std::string& name, float y) {
        Image* image = MakeImage(tw, name, canvas->transform(), {}, {100, 60});
        GameObject* go = image->gameObject();
        // Sets the world position, so the heights read later compare directly with kRest and kRest
        // + kHop.
        go->transform()->SetPosition({100, y, 0});
        return go;
    }
    // Runs real time (the game clock frozen when paused) up to `until` seconds since `start`.
    void RunTo(float start, float until) {
        while (Time::realtimeSinceStartup() - start < until - 1e-4f) tw.Step();
    }
};

TEST_F(Widgets, JumpingButtonHopsInRealTimeWithItsFlashAndItsLeaves) {
    GameObject* go = MakeButtonAt("Play", kRest);
    GameObject* leaves = MakeButtonAt("Leaves", kRest);
    auto* jumper = go->AddComponent<JumpingButton>();
    jumper->blink = true;
    jumper->fPosOffset = kHop;
    jumper->leaves = Ref<GameObject>(leaves);
    Time::SetTimeScale(0);  // a paused game: the hop runs on all the same
    const float start = Time::realtimeSinceStartup();
    // One frame passes before blinkMaterial is read and found to be there.
    tw.Step();
    Material* flash = jumper->blinkMaterial.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(flash, Material::DefaultUI()) << "the button flashes alone";

    // RunTo takes whole steps and stops within 0.1 ms of the target, so float rounding doesn't add
    // a step. Targets count from start, not from the previous call.
    RunTo(start, 0.95f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, kRest) << "the first hop comes after 1 s";
    RunTo(start, 1.1f);
    EXPECT_GT(go->transform()->position().y, kRest + kHop * 0.5f);
    EXPECT_GT(leaves->transform()->position().y, kRest + kHop * 0.5f) << "the leaves hop along";
    EXPECT_GT(flash->GetFloat("_FlashAmount"), 0.5f);
    RunTo(start, 1.35f);
    EXPECT_LE(flash->GetFloat("_FlashAmount"), 0.0f) << "the flash fades in about 0.25 s";
    // The flash must stay in the button's own material; written to the shared default, it would
    // light up other UI graphics too.
    EXPECT_FLOAT_EQ(Material::DefaultUI()->GetFloat("_FlashAmount"), 0.0f);
    RunTo(start, 1.6f);
    EXPECT_NEAR(go->transform()->position().y, kRest, 0.01f) << "back down by 1.5 s";
    // With the flash one cycle lasts about 2.8 s: the next hop begins near 3.8 s.
    RunTo(start, 3.7f);
    // Still at rest 0.1 s before the expected second hop, and by 3.95 s already more than half way
    // up.
    EXPECT_NEAR(go->transform()->position().y, kRest, 0.01f);
    RunTo(start, 3.95f);
    EXPECT_GT(go->transform()->position().y, kRest + kHop * 0.5f);
}

TEST_F(Widgets, ABlinkingJumpingButtonDisabledMidHopComesBackAtRestWithoutFlash) {
    GameObject* go = MakeButtonAt("Play", kRest);
    auto* jumper = go->AddComponent<JumpingButton>();
    jumper->blink = true;
    jumper->fPosOffset = kHop;
    const float start = Time::realtimeSinceStartup();
    // The hop begins at 1 s, so 1.08 s is inside both the rise and the flash. The two assertions
    // make sure the disable has something to undo.
    RunTo(start, 1.08f);
    ASSERT_GT(go->transform()->position().y, kRest + 1);
    ASSERT_GT(jumper->blinkMaterial->GetFloat("_FlashAmount"), 0.0f);
    go->SetActive(false);
    tw.StepFrames(3);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->transform()->position().y, kRest);
    EXPECT_FLOAT_EQ(jumper->blinkMaterial->GetFloat("_FlashAmount"), 0.0f);
    // The hops start over: a second of rest first.
    const float again = Time::realtimeSinceStartup();
    // Time is counted from the enable, so a hop resumed from the old cycle would show up within
    // this second.
    RunTo(again, 0.9f);
    EXPECT_NEAR(go->transform()->position().y, kRest, 0.01f);
    RunTo(again, 1.15f);
    EXPECT_GT(go->transform()->position().y, kRest + 1);
}

TEST_F(Widgets, ButtonBeatsKeepsItsDefaultsUnlessOverridden) {
    auto* plain = MakeButtonAt("Plain", kRest)->AddComponent<ButtonBeats>();
    EXPECT_FLOAT_EQ(plain->punchScale, 0.033f);
    EXPECT_FLOAT_EQ(plain->duration, 1.0f);
    EXPECT_FLOAT_EQ(plain->delay, 1.1f);

    GameObject* go = MakeButtonAt("Tuned", kRest);
    // Inactive while the overrides are written, so that they are already set when the component is
    // first enabled.
    go->SetActive(false);
    auto* tuned = go->AddComponent<ButtonBeats>();
    tuned->punchScaleOverride = 0.2f;
    tuned->delayOverride = 0.5f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(tuned->punchScale, 0.2f);
    EXPECT_FLOAT_EQ(tuned->duration, 1.0f) << "a zero override keeps the value";
    EXPECT_FLOAT_EQ(tuned->delay, 0.5f);
}

TEST_F(Widgets, ButtonBeatsPunchesEveryTwoSecondsAfterItsDelayInGameTime) {
    GameObject* go = MakeButtonAt("Play", kRest);
    auto* beats = go->AddComponent<ButtonBeats>();
    auto scaleX = [&] { return go->transform()->localScale().x; };
    // The schedule is 1.1 s delay, 1 s wait, 1 s punch, then wait and punch again: punches run
    // from 2.1 to 3.1 s and from 4.1 s. The samples fall at 2.05, 2.25, 3.15 and, after the pause,
    // 4.25 s of game time.
    tw.RunFor(2.05);
    EXPECT_TRUE(beats->beatOn) << "on after the 1.1 s delay";
    EXPECT_FLOAT_EQ(scaleX(), 1.0f) << "the punch waits 1 s more";
    tw.RunFor(0.2);
    EXPECT_NE(scaleX(), 1.0f);
    tw.RunFor(0.9);  // 3.15 s: the punch is over, the next one waits its second
    EXPECT_FLOAT_EQ(scaleX(), 1.0f);
    Time::SetTimeScale(0);
    tw.StepFrames(120);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f) << "paused: no punch begins";
    Time::SetTimeScale(1);
    tw.RunFor(1.1);
    EXPECT_NE(scaleX(), 1.0f) << "the next punch 2 s after the first";
}

TEST_F(Widgets, ButtonBeatsDisabledMidPunchRestsAndStartsOverOnEnable) {
    GameObject* go = MakeButtonAt("Play", kRest);
    auto* beats = go->AddComponent<ButtonBeats>();
    // 2.4 s lies inside the first punch, which runs from 2.1 to 3.1 s.
    tw.RunFor(2.4);
    ASSERT_NE(go->transform()->localScale().x, 1.0f);
    go->SetActive(false);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(beats->beatOn);
    // Longer than delay and wait together, so a tween or timer left running would change the scale
    // by now.
    tw.RunFor(3);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    go->SetActive(true);
    tw.RunFor(2.0);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1)) << "delay, then the punch's own second";
    tw.RunFor(0.3);
    EXPECT_NE(go->transform()->localScale().x, 1.0f);
}

TEST_F(Widgets, WidgetsDestroyedMidMotionEndQuietly) {
    GameObject* beating = MakeButtonAt("Beating", kRest);
    beating->AddComponent<ButtonBeats>();
    GameObject* hopping = MakeButtonAt("Hopping", kRest);
    auto* jumper = hopping->AddComponent<JumpingButton>();
    jumper->blink = true;
    // At 1.1 s the hop is in the air, and 1.2 s later the other button is inside its first punch.
    // Each object is thus destroyed while something is still moving it.
    tw.RunFor(1.1);
    Destroy(hopping);
    tw.RunFor(1.2);
    Destroy(beating);
    // Leaves time for any leftover tween or routine to touch a destroyed object and log an error.
    tw.RunFor(3);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(Widgets, GetFocusOnEnableSelectsItsObjectWheneverShown) {
    Button* other = MakeButton(tw, "Other", canvas->transform(), {0, 100}, {100, 60});
    Button* focused = MakeButton(tw, "Focused", canvas->transform(), {0, -100}, {100, 60});
    // Hidden before the component is added, so the enable under test is the SetActive(true) below.
    // The other button holds the selection first, which makes the change visible.
    focused->gameObject()->SetActive(false);
    focused->gameObject()->AddComponent<GetFocusOnEnable>();
    EventSystem::SetSelected(other->gameObject());
    focused->gameObject()->SetActive(true);
    EXPECT_EQ(EventSystem::CurrentSelected(), focused->gameObject());
    EventSystem::SetSelected(other->gameObject());
    focused->gameObject()->SetActive(false);
    focused->gameObject()->SetActive(true);
    EXPECT_EQ(EventSystem::CurrentSelected(), focused->gameObject());
}

}  // namespace
