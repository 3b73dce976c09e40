// The frame's order as the real modules run it: every kind of game callback lands in the phase
// the comment above World::Frame gives it.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/net/rest_client.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "tests/support/http_doubles.h"
#include "tests/support/physics_helpers.h"
#include "tests/support/ui_helpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Shared by the callbacks and the step observer, so their entries interleave in the order they
// ran. Phase labels are told apart by their opening bracket. It outlives a test, so the test that
// reads it clears it first.
std::vector<std::string> g_log;

class Witness : public Component {
public:
    void OnTriggerEnter(Collider*) override { g_log.push_back("trigger"); }
    void OnApplicationFocus(bool) override { g_log.push_back("focus"); }
    // Reached by name from the controller's JSON event, which is why it is registered as a method.
    void Event() { g_log.push_back("animation event"); }
};
const auto kWitness = ComponentType<Witness>("FrameOrderWitness").Method("Event", &Witness::Event);

struct Answer {
    int value = 0;
    TB_JSON_FIELDS(value)
};

const char* kController = R"({"parameters": [], "layers": [{"name": "Base", "states": [
    {"name": "Idle", "loop": true, "length": 1, "events": [{"time": 0.1, "method": "Event"}]}]}]})";

// The phase each callback ran in: the last phase label before it.
std::map<std::string, std::string> PhaseOfEach() {
    std::map<std::string, std::string> out;
    std::string phase;
    for (auto& e : g_log) {
        // Strips the brackets from a label and keeps the first phase seen for a callback. With
        // [input], onClick, [fixed], trigger the result is onClick in input and trigger in fixed.
        // A callback logged before the first label gets an empty phase and fails the comparison.
        if (e.front() == '[')
            phase = e.substr(1, e.size() - 2);
        else if (!out.count(e))
            out[e] = phase;
    }
    return out;
}

TEST(FrameOrder, EachKindOfGameCallbackRunsInItsPhase) {
    g_log.clear();
    // Frames of 0.02 s, so the 10 frames below cover 0.2 s. That is enough for the 0.05 s tween
    // and for the animation event at 0.1 s.
    TestWorld tw(0.02);
    auto http = std::make_shared<RecordingHttpClient>();
    http->Script("http://db/answer.json", RecordingHttpClient::Ok(R"({"value": 4})"));
    RestClient rest(http);

    Canvas* canvas = MakeOverlayCanvas(tw);
    Button* button = MakeButton(tw, "Play", canvas->transform(), {0, 0}, {200, 100});
    button->onClick.AddListener([] { g_log.push_back("onClick"); });

    GameObject* zone = tw.Make("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Witness>();
    // The body and the trigger zone overlap from the start, so the enter callback needs no
    // movement of the body.
    BoxCollider* body = MakeBox(tw, "Body", {0, 0, 0}, {1, 1, 1});
    body->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;

    auto controller = AnimatorController::FromJson(Json::parse(kController), "frame order controller");
    ASSERT_NE(controller, nullptr);
    auto* animator = zone->AddComponent<Animator>();
    animator->SetController(Ref<AnimatorController>(controller.get()));

    Tween::LocalMoveX(zone->transform(), 1, 0.05f).OnComplete([] { g_log.push_back("tween complete"); });
    rest.Get<Answer>("http://db/answer.json").Then([](const Answer&) {
        g_log.push_back("REST continuation");
    });

    // Installed before the click, so that the frames run from there on have labels.
    tw.world().stepObserver = [](const char* s) { g_log.push_back(std::string("[") + s + "]"); };
    ClickAt(tw, OverlayPoint({0, 0}));
    Input::QueueFocus(false);  // the witness has started by now
    tw.StepFrames(10);

    std::map<std::string, std::string> expected{{"onClick", "input"},         {"focus", "input"},
                                                {"trigger", "fixed"},         {"REST continuation", "tweens"},
                                                {"tween complete", "tweens"}, {"animation event", "tweens"}};
    // Whole maps are compared, so a callback that didn't run fails the test just as one in the
    // wrong phase does.
    EXPECT_EQ(PhaseOfEach(), expected);
}

TEST(FrameOrder, ASecondModuleForATakenPlaceIsRefused) {
    TestWorld tw;
    class Extra : public WorldModule {
    public:
        ModulePlace Place() const override { return ModulePlace::Tween; }
    };
    // The world already has a module in the tween place. The newcomer is handed over, refused with
    // an error, and can't be found afterwards.
    tw.world().AddModule(std::make_unique<Extra>());
    EXPECT_TRUE(tw.log().Contains("place 'tween' is refused", LogLevel::Error));
    EXPECT_EQ(tw.world().GetModule<Extra>(), nullptr);
}

}  // namespace
