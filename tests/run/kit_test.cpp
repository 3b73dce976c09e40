/*
 * Checks the small run helpers one by one: time parsing, remapping, timed log lines, guarded
 * animator setters, the rigid-body wrapper, and the fade and flicker routines. There is no shared
 * fixture; a test that needs objects, a clock or a log builds its own TestWorld. The routine tests
 * start a routine on a RoutineHost, where its first step runs inside StartRoutine, then advance
 * frames of a chosen length and read the colour and the handle.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_animator.h"
#include "run/base/hf_debug.h"
#include "run/base/hf_fade.h"
#include "run/base/hf_image.h"
#include "run/base/hf_maths.h"
#include "run/base/hf_time.h"
#include "run/base/rigidbody_interface.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

TEST(KitTest, TimeStringToFloat) {
    // The fields add up as 1 × 3600 + 2 × 60 + 3 + 0.5 = 3723.5 seconds.
    EXPECT_FLOAT_EQ(HFTime::TimeStringToFloat("01:02:03:500"), 3723.5f);
    EXPECT_FLOAT_EQ(HFTime::TimeStringToFloat("00:00:07:004"), 7.004f);
    EXPECT_FLOAT_EQ(HFTime::TimeStringToFloat("xx:01:00:000"), 60.0f);  // a field that is no number counts 0
    // A text of the wrong shape is an error, while a field that is merely no number is not:
    // "1:2:3" lacks a field and "01:02:03:5000" has a millisecond digit too many.
    for (const char* bad : {"1:2:3", "01:02:03:5000", ""}) {
        try {
            HFTime::TimeStringToFloat(bad);
            // Reached only when nothing was thrown; the message names the text that got through,
            // and the loop goes on to the next one.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(
                e.what(),
                "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
        }
    }
}

TEST(KitTest, RemapAndTimedLogLine) {
    // 5 lies halfway between 0 and 10, so it lands on 150, halfway between 100 and 200. In the
    // next line -1 lies half a range below the start and gives -0.5, because the result is not
    // clamped.
    EXPECT_FLOAT_EQ(HFMaths::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(HFMaths::Remap(-1, 0, 2, 0, 1), -0.5f);

    engine::testing::TestWorld tw;
    // Setting the clock by hand fixes the prefix of both lines; no frame runs between them, so
    // each starts with 1.5.
    Time::clock().time = 1.5;
    HFDebug::DebugLogTime("jumped");
    HFDebug::DebugLogTime("landed", "red");
    EXPECT_TRUE(tw.log().Contains("1.5 jumped"));
    EXPECT_TRUE(tw.log().Contains("<color=red>1.5 landed</color>"));
}

TEST(KitTest, GuardedAnimatorSettersNeedTheParameterWithItsType) {
    engine::testing::TestWorld tw;
    auto controller = AnimatorController::FromJson(
        Json::parse(
            R"({"parameters": [{"name": "Grounded", "type": "bool"}, {"name": "VerticalSpeed", "type": "float"},
                                        {"name": "Speed", "type": "float"}],
                        "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
        "test controller");
    ASSERT_TRUE(controller);
    auto* animator = tw.Make("Animal")->AddComponent<Animator>();
    animator->SetController(Ref<AnimatorController>(controller.get()));

    HFAnimator::UpdateAnimatorBoolIfExists(animator, "Grounded", true);
    HFAnimator::UpdateAnimatorFloatIfExists(animator, "VerticalSpeed", -3);
    HFAnimator::UpdateAnimatorBoolIfExists(animator, "Speed", true);  // a float: unchanged
    // The controller declares no such parameter, and the next call has no animator at all. Both
    // must pass without effect, and the warning count at the end of the test shows that they also
    // pass silently.
    HFAnimator::UpdateAnimatorBoolIfExists(animator, "Jumping", true);
    HFAnimator::UpdateAnimatorBoolIfExists(nullptr, "Grounded", true);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("VerticalSpeed"), -3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_FALSE(ExtensionMethods::HasParameterOfType(animator, "", AnimatorControllerParameterType::Bool));

    HFAnimator::ParameterList listed;
    HFAnimator::AddAnimatorParamaterIfExists(animator, "Speed", AnimatorControllerParameterType::Float,
                                             listed);
    // The parameter exists but as a float, so asking for a bool adds nothing and the list keeps
    // its single entry.
    HFAnimator::AddAnimatorParamaterIfExists(animator, "Speed", AnimatorControllerParameterType::Bool,
                                             listed);
    EXPECT_EQ(listed, (HFAnimator::ParameterList{"Speed"}));
    HFAnimator::UpdateAnimatorFloat(animator, "Speed", 2, listed);
    // The list decides, not the controller: VerticalSpeed exists there, yet it keeps its earlier
    // -3 because it was never added to the list.
    HFAnimator::UpdateAnimatorFloat(animator, "VerticalSpeed", 9, listed);  // not listed
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("VerticalSpeed"), -3);
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

TEST(KitTest, RigidbodyInterfaceFollowsTheBodyPresent) {
    engine::testing::TestWorld tw;
    GameObject* member = tw.Make("Member");
    // Bodies and colliders go on before the wrapper, which looks for a body as soon as it is
    // added: for the bare object below, the warning is in the log before any frame has run.
    member->AddComponent<Rigidbody>();
    auto* box = member->AddComponent<BoxCollider>();
    box->size = Vector3(1, 2, 1);
    auto* body = member->AddComponent<RigidbodyInterface>();
    EXPECT_TRUE(body->Is3D());
    EXPECT_FALSE(body->Is2D());
    EXPECT_NEAR(body->ColliderBounds().size().y, 2, 1e-5);

    body->SetVelocity(Vector3(1, 2, 3));
    EXPECT_EQ(body->Velocity(), Vector3(1, 2, 3));
    body->SetPosition(Vector3(50, 50, 50));  // never moves the body
    EXPECT_EQ(body->position(), Vector3::zero());
    body->IsKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    // This switches the collider component itself, so the change shows on the box.
    body->EnableBoxCollider(false);
    EXPECT_FALSE(box->enabled());

    GameObject* bare = tw.Make("Scenery");
    // With no body the wrapper warns once at creation, and from then on reads give zero and forces
    // are ignored, so callers need no check of their own.
    auto* none = bare->AddComponent<RigidbodyInterface>();
    EXPECT_TRUE(tw.log().Contains(
        "A RigidBodyInterface has been added to Scenery but there's no Rigidbody or Rigidbody2D on it.",
        LogLevel::Warning));
    EXPECT_FALSE(none->Is3D());
    EXPECT_EQ(none->Velocity(), Vector3::zero());
    none->AddForce(Vector3(0, 10, 0));
    EXPECT_EQ(none->ColliderBounds().size(), Vector3::zero());
}

TEST(KitTest, RigidbodyInterfaceOverA2DBody) {
    engine::testing::TestWorld tw;
    GameObject* flat = tw.Make("Flat");
    flat->AddComponent<Rigidbody2D>();
    flat->AddComponent<BoxCollider2D>()->size = Vector2(3, 1);
    auto* body = flat->AddComponent<RigidbodyInterface>();
    ASSERT_TRUE(body->Is2D());
    body->SetVelocity(Vector3(1, 2, 3));  // z is dropped
    EXPECT_EQ(body->Velocity(), Vector3(1, 2, 0));
    body->IsKinematic(true);
    EXPECT_TRUE(body->isKinematic());

    // With both bodies the mode is 3D, while position and bounds still read the 2D side.
    GameObject* both = tw.Make("Both");
    // The z of 6 tells the sources apart: a position read from the 2D body has no depth and comes
    // back as (4, 5, 0). In the same way, the width of 3 checked below belongs to the 2D box.
    both->transform()->SetPosition(Vector3(4, 5, 6));
    both->AddComponent<Rigidbody2D>();
    both->AddComponent<BoxCollider2D>()->size = Vector2(3, 1);
    both->AddComponent<Rigidbody>();
    both->AddComponent<BoxCollider>();
    auto* mixed = both->AddComponent<RigidbodyInterface>();
    EXPECT_TRUE(mixed->Is3D());
    EXPECT_FALSE(mixed->Is2D());
    EXPECT_EQ(mixed->position(), Vector3(4, 5, 0));
    EXPECT_NEAR(mixed->ColliderBounds().size().x, 3, 1e-5);
    // Velocity follows the 3D mode: the z of 7 arrives at the 3D body, whereas the 2D path would
    // have dropped it.
    mixed->SetVelocity(Vector3(0, 0, 7));
    EXPECT_EQ(mixed->InternalRigidBody()->velocity(), Vector3(0, 0, 7));
}

// Runs the kit's routines on a component of the test world.
class RoutineHost : public Component {};

TEST(KitTest, AFadeShorterThanAFrameEndsOnTheSecondFrame) {
    // Frames of 0.1 s are twice as long as the 0.05 s fade, so a single frame carries it past its
    // end.
    engine::testing::TestWorld tw(0.1);
    GameObject* sprite = tw.Make("Sprite");
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    auto* host = sprite->AddComponent<RoutineHost>();
    renderer->material()->SetColor(Color{1, 1, 1, 1});

    RoutineHandle fade =
        host->StartRoutine(HFFade::FadeSprite(Ref<SpriteRenderer>(renderer), 0.05f, Color{1, 0, 0, 0}));
    // The first step has already run inside StartRoutine: it takes the target's red at once and
    // leaves the alpha at 1. The next frame brings the alpha to 0 and ends the routine.
    EXPECT_EQ(renderer->material()->color(), (Color{1, 0, 0, 1}));  // the first step keeps the alpha
    tw.Step();
    EXPECT_EQ(renderer->material()->color(), (Color{1, 0, 0, 0}));
    EXPECT_FALSE(fade.IsRunning());

    // A longer fade eases the alpha and ends quietly when its target goes.
    fade = host->StartRoutine(HFFade::FadeSprite(Ref<SpriteRenderer>(renderer), 1.0f, Color{0, 0, 1, 1}));
    // Five frames are 0.5 s of a 1 s fade from alpha 0 to 1, so the value should be near the
    // middle. The wide limits leave the exact easing curve open.
    tw.StepFrames(5);
    const float a = renderer->material()->color().a;
    EXPECT_GT(a, 0.3f);
    EXPECT_LT(a, 0.7f);
    // Only the renderer goes; the host that runs the routine stays alive. The fade therefore has
    // to notice by itself that its target is gone.
    Destroy(renderer);
    tw.StepFrames(3);
    EXPECT_FALSE(fade.IsRunning());
}

TEST(KitTest, CanvasGroupAndImageFades) {
    engine::testing::TestWorld tw(0.1);
    GameObject* panel = tw.Make("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    auto* host = panel->AddComponent<RoutineHost>();
    // Both fades run side by side on one host, each with its own handle.
    RoutineHandle groupFade =
        host->StartRoutine(HFFade::FadeCanvasGroup(Ref<CanvasGroup>(group), 0.5f, 0.0f));
    RoutineHandle imageFade =
        host->StartRoutine(HFFade::FadeImage(Ref<Image>(image), 0.5f, Color{0, 0, 0, 0.5f}));
    // After 0.2 s of 0.5 s the group is partly faded, while the image already has its target red,
    // since only the alpha is eased. Five more frames make 0.7 s, past the end of both.
    tw.StepFrames(2);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_EQ(image->color.r, 0.0f);
    tw.StepFrames(5);
    EXPECT_FALSE(groupFade.IsRunning());
    EXPECT_FALSE(imageFade.IsRunning());
    // Exact comparison is intended: a finished fade must leave the target value itself, not one
    // close to it.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, (Color{0, 0, 0, 0.5f}));
}

TEST(KitTest, FlickerAlternatesThenLeavesTheInitialColour) {
    // A frame is half the 0.1 s flicker interval, so two frames make one change of colour: flash
    // at the start, then the initial colour.
    engine::testing::TestWorld tw(0.05);
    GameObject* body = tw.Make("Body");
    auto* renderer = body->AddComponent<SpriteRenderer>();
    auto* host = body->AddComponent<RoutineHost>();
    const Color initial{1, 1, 1, 1}, flash{1, 0, 0, 1};
    renderer->material()->SetColor(initial);

    RoutineHandle flicker =
        host->StartRoutine(HFImage::Flicker(Ref<Renderer>(renderer), initial, flash, 0.1f, 0.5f));
    EXPECT_EQ(renderer->material()->color(), flash);
    tw.StepFrames(2);
    EXPECT_EQ(renderer->material()->color(), initial);
    // One second outlasts the 0.5 s flicker, so this checks the colour it leaves behind. Ending on
    // the flash colour would leave the character tinted for good.
    tw.RunFor(1.0);
    EXPECT_FALSE(flicker.IsRunning());
    EXPECT_EQ(renderer->material()->color(), initial);

    flicker = host->StartRoutine(HFImage::Flicker(Ref<Renderer>(renderer), initial, initial, 0.1f, 0.5f));
    // No frame has run since the start, so the routine must have ended within its first step.
    EXPECT_FALSE(flicker.IsRunning());  // equal colours: nothing to do
}

}  // namespace
