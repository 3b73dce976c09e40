// Touch zones: invisible, they send the input manager their button's messages, and fill the
// tutorial's hold bar while the leader is in the air.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "run/input_manager.h"
#include "run/level_manager.h"
#include "run/touch_zone.h"
#include "tests/run/herd_fixture.h"

using namespace engine;

namespace herd_test {
namespace {

// Records the messages a touch zone sends instead of acting on them.
class MessageLog : public Component {
public:
    void MainActionButtonDown() { messages.push_back("MainActionButtonDown"); }
    void MainActionButtonUp() { messages.push_back("MainActionButtonUp"); }
    void MainActionButtonPressed() { messages.push_back("MainActionButtonPressed"); }
    void PauseButtonDown() { messages.push_back("PauseButtonDown"); }
    std::vector<std::string> messages;
};
// Messages arrive by name, so a handler has to be registered here to be recorded. PauseButtonUp is
// not, and the pause test therefore checks the zone's action string instead.
const auto kMessageLogType = ComponentType<MessageLog>("TestMessageLog")
                                 .Method("MainActionButtonDown", &MessageLog::MainActionButtonDown)
                                 .Method("MainActionButtonUp", &MessageLog::MainActionButtonUp)
                                 .Method("MainActionButtonPressed", &MessageLog::MainActionButtonPressed)
                                 .Method("PauseButtonDown", &MessageLog::PauseButtonDown);

class TouchZoneTest : public HerdTest {
protected:
    void SetUp() override {
        // The real InputManager is present but disabled, and the log sits on the same object, so
        // messages sent to that object end up in the log without starting any game action.
        GameObject* inputObject = tw.Make("InputManager");
        inputObject->AddComponent<InputManager>()->SetEnabled(false);
        log = inputObject->AddComponent<MessageLog>();
    }
    TouchZone* MakeZone(TouchZoneActions binding, bool pressedEvents = false) {
        GameObject* g = tw.Make("Zone");
        g->AddComponent<CanvasGroup>();
        auto* zone = g->AddComponent<TouchZone>();
        // Binding and flag are set before the step, so the zone's start-up sees them. The tests
        // read the action names and the alpha only after this step.
        zone->TouchZoneBinding = binding;
        zone->SendPressedEvent = pressedEvents;
        tw.Step();
        return zone;
    }
    MessageLog* log = nullptr;
    PointerEventData pointer;
};

TEST_F(TouchZoneTest, AZoneIsInvisibleAndSendsItsButtonsMessages) {
    TouchZone* zone = MakeZone(TouchZoneActions::MainAction);
    EXPECT_EQ(zone->GetComponent<CanvasGroup>()->alpha, 0);
    zone->OnPointerDown(pointer);
    tw.StepFrames(3);  // held: with the default flags no held messages
    zone->OnPointerUp(pointer);
    EXPECT_EQ(log->messages, (std::vector<std::string>{"MainActionButtonDown", "MainActionButtonUp"}));
    EXPECT_TRUE(zone->OnPointerPressedAction.empty());
}

TEST_F(TouchZoneTest, HeldMessagesWhenAskedForAndOtherBindings) {
    TouchZone* zone = MakeZone(TouchZoneActions::MainAction, true);
    zone->OnPointerDown(pointer);
    tw.StepFrames(2);
    // One message for the press plus one for each of the two held frames makes three.
    EXPECT_EQ(log->messages.size(), 3u);
    EXPECT_EQ(log->messages.back(), "MainActionButtonPressed");
    TouchZone* pause = MakeZone(TouchZoneActions::Pause);
    pause->OnPointerDown(pointer);
    // The first zone is never released and MakeZone steps the world, so more held messages may
    // have been logged by now. That is why only the last entry is compared, not the count.
    EXPECT_EQ(log->messages.back(), "PauseButtonDown");
    EXPECT_EQ(pause->OnPointerUpAction, "PauseButtonUp");
}

TEST_F(TouchZoneTest, HoldingInTheTutorialFillsTheLeadersBarWhileItIsInTheAir) {
    ProvideHerdAssets();
    MakeHub();
    MakeGround();
    MakeLevelManager(1);
    lm->isTutorial = true;
    Jumper* leader = Member(0);
    GameObject* bar = tw.Make("BarInside", leader->gameObject());
    leader->tutorialBarInside = Ref<GameObject>(bar);
    TouchZone* zone = MakeZone(TouchZoneActions::MainAction);
    // The leader must have landed before the press, or the grounded half of the test would already
    // fill the bar.
    Settle();
    zone->OnPointerDown(pointer);
    tw.StepFrames(5);  // on the ground: no fill
    EXPECT_EQ(zone->barx, 0);
    // An upward velocity is enough to take the leader off the ground while the button stays down,
    // so one press covers both the grounded and the airborne case.
    leader->_rigidbodyInterface->SetVelocity(Vector3(0, 15, 0));
    tw.StepFrames(10);
    // Ten frames run, but the bound is only 0.018 * 5 = 0.09, so the test does not fix the exact
    // frame in which filling begins.
    EXPECT_GT(zone->barx, 0.018f * 5);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, zone->barx);
    zone->OnPointerUp(pointer);
    // There is no step between the release and these checks: the value and the bar's scale must
    // both be reset inside OnPointerUp itself.
    EXPECT_EQ(zone->barx, 0);
    EXPECT_EQ(bar->transform()->localScale().x, 0);
}

}  // namespace
}  // namespace herd_test
