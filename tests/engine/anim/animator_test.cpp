/*
 * Drives animators through small controllers written as JSON and checks what can be seen from
 * outside: the current state, parameter values, part transforms, event calls and log messages. The
 * first tests build their controller from a string and hand it to an animator in a world that runs
 * at 0.05 s a frame, so the frame counts in them are times in disguise. Parameters are set between
 * frames and transitions are judged when a frame is stepped, which is why a Step stands between a
 * Set call and the state it should lead to. Later tests go through files, first broken ones in a
 * temporary asset folder, then the controllers the game ships.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/type_registry.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;
using PT = AnimatorControllerParameterType;

// Receives the animation events of the tests.
class EventProbe : public Component {
public:
    // Holds the arguments in the order of the calls, so a comparison catches a missed, doubled or
    // swapped event at once.
    std::vector<int> steps;
    int landings = 0;
    void Footstep(int foot) { steps.push_back(foot); }
    void Landed() { ++landings; }
};
// Controllers name event methods as strings, so a method is reachable only under the name
// registered here, and that name must match the "method" fields in the JSON below. Being a
// namespace-scope constant, it registers before main runs any test.
const auto kProbe = ComponentType<EventProbe>("AnimEventProbe")
                        .Method("Footstep", &EventProbe::Footstep)
                        .Method("Landed", &EventProbe::Landed);

// Jumping can only be entered through anyState, so the Jump trigger works from whichever base
// state is current. It is left only when its full length has passed and Grounded is true. Hint2
// has no transitions of its own, and the Face layer has none at all, so Blink is reached only by
// Play.
const char* kMachine = R"({
  "parameters": [
    {"name": "Jump", "type": "trigger"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Speed", "type": "float"},
    {"name": "Step", "type": "int", "default": 0}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "loop": true,
        "transitions": [{"to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]},
                        {"to": "Hint2", "conditions": [{"parameter": "Step", "mode": "equals", "value": 2}]}]},
       {"name": "Run", "loop": true, "length": 1,
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.5}]}]},
       {"name": "Jumping", "length": 0.5,
        "transitions": [{"to": "Idle", "exitTime": 1, "conditions": [{"parameter": "Grounded", "mode": "true"}]}]},
       {"name": "Hint2", "loop": true}
     ],
     "anyState": [{"to": "Jumping", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]},
    {"name": "Face", "states": [{"name": "Neutral"}, {"name": "Blink", "length": 0.2}]}
  ]
})";

// The fixture owns the controller, while the animator belongs to its game object in the world and
// is kept here as a plain pointer. Members are destroyed in reverse order, so the controller goes
// first, while the world still holds the animator that refers to it.
struct Fixture {
    TestWorld tw{0.05};
    std::unique_ptr<AnimatorController> controller;
    Animator* animator = nullptr;

    // A constructor cannot use gtest's fatal assertions, so a controller that fails to parse is
    // reported with the log and the setup carries on.
    explicit Fixture(const char* json = kMachine) {
        controller = AnimatorController::FromJson(Json::parse(json), "test controller");
        EXPECT_NE(controller, nullptr) << tw.log().Dump();
        animator = tw.Make("Animal")->AddComponent<Animator>();
        animator->SetController(Ref<AnimatorController>(controller.get()));
    }
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
};

TEST(Animator, ParametersAreReadableByNameAndType) {
    Fixture f;
    // Fatal, because the next line indexes the list. Parameters keep the order of the JSON, which
    // makes index 1 Grounded.
    ASSERT_EQ(f.animator->parameterCount(), 4);
    EXPECT_EQ(f.animator->parameters()[1].name, "Grounded");
    EXPECT_TRUE(f.animator->HasParameter("Grounded", PT::Bool));
    EXPECT_FALSE(f.animator->HasParameter("Grounded", PT::Float));
    EXPECT_FALSE(f.animator->HasParameter("VerticalSpeed", PT::Float));
    EXPECT_TRUE(f.animator->GetBool("Grounded"));  // the default
    f.animator->SetFloat("Speed", 0.25f);
    f.animator->SetInteger("Step", 7);
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(f.animator->GetInteger("Step"), 7);
}

TEST(Animator, AWrongTypeOrAMissingNameChangesNothingAndWarnsOnce) {
    Fixture f;
    // Grounded defaults to true, so a setter that converted 0 to false would show up. In the same
    // way Speed starts at 0, and a bool written into it would read as 1.
    f.animator->SetFloat("Grounded", 0.0f);
    f.animator->SetInteger("Grounded", 0);
    f.animator->SetTrigger("Grounded");
    EXPECT_TRUE(f.animator->GetBool("Grounded"));
    f.animator->SetBool("Speed", true);
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 0.0f);
    f.animator->SetBool("Jump", true);  // a trigger is not a bool
    // A frame is needed to prove that the bool call did not arm the trigger: an armed Jump would
    // have moved the state to Jumping.
    f.tw.Step();
    EXPECT_EQ(f.State(), "Idle");

    // Clears what the calls above may have logged, so the count covers the missing name alone. Two
    // identical calls must give one warning, or a call made every frame would flood the log.
    f.tw.log().Clear();
    f.animator->SetBool("Missing", true);
    f.animator->SetBool("Missing", true);
    EXPECT_EQ(f.tw.log().Count(LogLevel::Warning), 1) << f.tw.log().Dump();
    EXPECT_TRUE(f.tw.log().Contains("Animator on 'Animal': no parameter 'Missing'", LogLevel::Warning));
}

TEST(Animator, ATriggerFiresOneTransitionOnce) {
    Fixture f;
    f.animator->SetTrigger("Jump");
    f.tw.Step();
    EXPECT_EQ(f.State(), "Jumping");
    // The exit time holds it for its length; then it returns and stays: the trigger was used up.
    f.tw.StepFrames(8);
    // Jumping lasts 0.5 s, which is 10 frames. After 8 frames it has run 0.4 s and must hold; 3
    // more bring it to 0.55 s, past the exit time of 1 (a fraction of the length, not seconds).
    EXPECT_EQ(f.State(), "Jumping");
    f.tw.StepFrames(3);
    EXPECT_EQ(f.State(), "Idle");
    f.tw.StepFrames(5);
    EXPECT_EQ(f.State(), "Idle");
    // A trigger reset before the frame fires nothing.
    f.animator->SetTrigger("Jump");
    f.animator->ResetTrigger("Jump");
    f.tw.Step();
    EXPECT_EQ(f.State(), "Idle");
}

TEST(Animator, ConditionsOnNumbersAndExitTimes) {
    Fixture f;
    f.animator->SetFloat("Speed", 1.0f);
    f.tw.Step();
    EXPECT_EQ(f.State(), "Run");
    f.animator->SetFloat("Speed", 0.1f);
    f.tw.Step();
    EXPECT_EQ(f.State(), "Idle");
    f.animator->SetInteger("Step", 2);
    f.tw.Step();
    EXPECT_EQ(f.State(), "Hint2");

    // An exit time with a condition: both must hold.
    f.animator->SetBool("Grounded", false);
    // The anyState transition leaves Hint2, which has no way out of its own.
    f.animator->SetTrigger("Jump");
    f.tw.Step();
    EXPECT_EQ(f.State(), "Jumping");
    // One second is twice the state's length, so the exit time is long past and only Grounded
    // holds the state. The normalized time of a state that does not loop keeps growing beyond 1.
    f.tw.RunFor(1.0);
    EXPECT_EQ(f.State(), "Jumping");
    EXPECT_GT(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    f.animator->SetBool("Grounded", true);
    // Exactly one frame: Step is still 2, so Idle's own transition to Hint2 already holds. Seeing
    // Idle here shows that a layer takes one transition a frame at most; a second frame would move
    // it on.
    f.tw.Step();
    EXPECT_EQ(f.State(), "Idle");
}

TEST(Animator, PlayByNameOnALayer) {
    Fixture f;
    f.animator->SetFloat("Speed", 1.0f);  // Run would fall back to Idle without it
    // Play switches the state at once, without a frame in between.
    f.animator->Play("Run");
    EXPECT_EQ(f.State(), "Run");
    f.animator->Play("Blink");  // found on the second layer
    EXPECT_EQ(f.State(1), "Blink");
    EXPECT_EQ(f.State(0), "Run");
    // Four frames put Run about 0.2 into its cycle, so a restart by the next Play would be visible
    // as a drop to 0.
    f.tw.StepFrames(4);
    const float before = f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    f.animator->Play("Run");  // the current state, no time: keeps running
    EXPECT_FLOAT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    f.animator->Play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    f.tw.log().Clear();
    f.animator->Play("Nowhere");
    // With a layer given, only that layer is searched. Run exists on layer 0 alone, so this warns
    // and leaves both layers as they are.
    f.animator->Play("Run", 1);
    EXPECT_EQ(f.State(), "Run");
    EXPECT_TRUE(f.tw.log().Contains("no state 'Nowhere'", LogLevel::Warning));
    EXPECT_TRUE(f.tw.log().Contains("no state 'Run' on layer 1", LogLevel::Warning));
}

// Key times are in seconds: Land's last key at 0.2 falls on its length of 0.2. No defaultState is
// given, so the first state, Run, is the one that starts. A scale key may be a single number for
// all three axes.
const char* kMotion = R"({
  "parameters": [{"name": "Land", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Run", "loop": true, "length": 1,
     "tracks": [{"part": "Body", "position": [[0, [0, 0, 0]], [0.5, [0, 0.2, 0]], [1, [0, 0, 0]]]},
                {"part": "LegFL", "rotation": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]], [1, [30, 0, 0]]]},
                {"part": "LegFR", "rotation": [[0, [-30, 0, 0]], [1, [30, 0, 0]]]}],
     "events": [{"time": 0.25, "method": "Footstep", "arg": 1}, {"time": 0.75, "method": "Footstep", "arg": 2},
                {"time": 0.5, "method": "NobodyListens"}],
     "transitions": [{"to": "Land", "conditions": [{"parameter": "Land", "mode": "trigger"}]}]},
    {"name": "Land", "length": 0.2,
     "tracks": [{"part": "", "scale": [[0, [1.2, 0.8, 1.2]], [0.2, 1]]}],
     "events": [{"time": 0, "method": "Landed"}]}
  ]}]
})";

TEST(Animator, StatesMovePartsFromTheirRestPose) {
    Fixture f(kMotion);
    TestWorld& tw = f.tw;
    GameObject* animal = f.animator->gameObject();
    GameObject* body = tw.Make("Body", animal);
    GameObject* leg = tw.Make("LegFL", animal);
    body->transform()->SetLocalPosition({0, 1, 0});
    animal->transform()->SetLocalScale({2, 2, 2});
    // Rebind finds the parts and takes their present transforms as the rest pose, so it must come
    // after the position and scale are set. Tracks are applied on top of that pose.
    f.animator->Rebind();  // the parts were added after the animator

    tw.StepFrames(5);  // 0.25 s
    // At 0.25 s the body is halfway between the keys 0 and 0.2, so 0.1 above its rest height of 1.
    // The leg is halfway from 30 to -30 degrees, so at 0.
    EXPECT_NEAR(body->transform()->localPosition().y, 1.1f, 1e-4f);
    EXPECT_NEAR(leg->transform()->localEulerAngles().x, 0.0f, 1e-3f);
    tw.StepFrames(20);  // 1.25 s: the loop wrapped
    EXPECT_NEAR(body->transform()->localPosition().y, 1.1f, 1e-4f);

    // A state that leaves a part alone puts it back at rest; the animator's own object scales.
    f.animator->SetTrigger("Land");
    tw.Step();
    EXPECT_EQ(body->transform()->localPosition(), (Vector3{0, 1, 0}));
    // The frame that enters a state shows it at time 0: the first key 0.8 times the rest scale 2
    // gives 1.6. A frame later it would already be about 1.7.
    EXPECT_NEAR(animal->transform()->localScale().y, 1.6f, 1e-4f);
    tw.StepFrames(6);  // past its end: held at the last key
    EXPECT_NEAR(animal->transform()->localScale().y, 2.0f, 1e-4f);
    EXPECT_EQ(f.State(), "Land");
}

TEST(Animator, EventsCallMethodsByName) {
    Fixture f(kMotion);
    // Added after the controller was set, and still found, so receivers need not exist when the
    // controller is bound.
    auto* probe = f.animator->gameObject()->AddComponent<EventProbe>();
    f.tw.RunFor(2.0);  // two loops of Run
    EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(f.tw.log().Count(LogLevel::Error), 0) << f.tw.log().Dump();  // no receiver is fine
    f.animator->SetTrigger("Land");
    f.tw.StepFrames(3);
    // Three frames in Land and one call: the event at time 0 fires on entry and is not repeated by
    // the frames after it.
    EXPECT_EQ(probe->landings, 1);  // an event at the state's start
    // Headless, a disabled animator stands still.
    f.animator->SetEnabled(false);
    f.tw.RunFor(1.0);
    EXPECT_EQ(probe->steps.size(), 4u);
}

// Controller files through the resources, in a throw-away asset folder.
class ControllerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not write into each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tb_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_ / "animators");
        Folders::SetAssetFolder(folder_.string());
    }
    void TearDown() override {
        // The asset folder is a setting of Folders, not of this fixture. Left as it was, later
        // tests that load shipped files would look in the directory deleted on the next line.
        Folders::SetAssetFolder("");
        std::filesystem::remove_all(folder_);
    }
    // Wraps the fields in the envelope of an asset file, which is why the expected error paths
    // start with "$.fields". The stream is a temporary, so the file is flushed and closed when the
    // statement ends, before anything loads it.
    void Write(const std::string& name, const std::string& fields) {
        std::ofstream(folder_ / "animators" / (name + ".json"))
            << R"({"type": "AnimatorController", "fields": )" << fields << "}";
    }
    std::filesystem::path folder_;
};

TEST_F(ControllerFiles, MalformedFilesNameTheFileAndThePlace) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // Each error gives the JSON path of the offending value with indexes from 0. In the third case
    // the keys run from time 1 back to 0.5, so the path ends in position[1][0], the time of the
    // second key.
    const Case cases[] = {
        {R"({"parameters": [{"name": "A", "type": "string"}], "layers": []})",
         "$.fields.parameters[0].type: unknown parameter type 'string'"},
        {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
         "$.fields.layers[0].states[0].transitions[0].to: no state 'T' in this layer"},
        {R"({"layers": [{"states": [{"name": "S", "tracks": [{"part": "P", "position": [[1, [0]], [0.5, [1]]]}]}]}]})",
         "$.fields.layers[0].states[0].tracks[0].position[1][0]: key times must not go down"},
        {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
         "$.fields.layers[0].states[0].transitions[0]: a transition needs conditions or an exit time"},
        {R"({"layers": [{"states": [{"name": "S", "speed": "fast"}]}]})",
         "$.fields.layers[0].states[0].speed: expected a number, found a string"},
        {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "X", "mode": "above"}]}]}]}]})",
         "$.fields.layers[0].states[0].transitions[0].conditions[0].mode: unknown condition mode 'above'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string name = "Bad" + std::to_string(n++);
        Write(name, c.fields);
        TestWorld tw;
        // A malformed file yields no controller at all, not a partly filled one.
        EXPECT_EQ(Resources::Load<AnimatorController>("animators/" + name), nullptr);
        EXPECT_TRUE(tw.log().Contains(Str("animators/", name, ".json: ", c.error), LogLevel::Error))
            << tw.log().Dump();
    }
}

TEST_F(ControllerFiles, AConditionOnAnUnknownParameterStopsTheAnimator) {
    Write("Odd", R"({"parameters": [{"name": "Go", "type": "trigger"}],
                     "layers": [{"states": [{"name": "A"}, {"name": "B"}],
                                 "anyState": [{"to": "B", "conditions": [{"parameter": "Gone", "mode": "true"}]}]}]})");
    TestWorld tw;
    auto* controller = Resources::Load<AnimatorController>("animators/Odd");
    // Unlike the malformed files above, this one loads: its structure is sound and only the name
    // 'Gone' leads nowhere.
    ASSERT_NE(controller, nullptr);
    auto* animator = tw.Make("Thing")->AddComponent<Animator>();
    animator->SetController(Ref<AnimatorController>(controller));
    EXPECT_TRUE(tw.log().Contains(
        "animators/Odd.json: $.fields.layers[0].anyState[0].conditions[0].parameter: no parameter 'Gone'",
        LogLevel::Error))
        << tw.log().Dump();
    // State B and trigger Go both exist in the file, but calls on the stopped animator must do
    // nothing and must not crash. It ends up with no layers and no parameters, not just without
    // the bad transition.
    animator->Play("B");
    animator->SetTrigger("Go");
    tw.Step();
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_TRUE(animator->parameters().empty());
}

TEST(ShippedControllers, LoadWithTheParametersTheGameSets) {
    TestWorld tw;
    auto* animal = Resources::Load<AnimatorController>("animators/Animal");
    auto* pop = Resources::Load<AnimatorController>("animators/UIPop");
    ASSERT_NE(animal, nullptr) << tw.log().Dump();
    ASSERT_NE(pop, nullptr) << tw.log().Dump();
    EXPECT_TRUE(animal->Usable());
    EXPECT_TRUE(pop->Usable());

    // A herd member jumps, falls and lands back into its run. Its parts sit inside its model.
    GameObject* member = tw.Make("Member");
    GameObject* model = tw.Make("Model", member);
    // The parts sit two levels below the animator, so they are found deeper than its direct
    // children. They exist before the controller is set, so no Rebind is needed.
    for (const char* part : {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR"}) tw.Make(part, model);
    auto* a = member->AddComponent<Animator>();
    a->SetController(Ref<AnimatorController>(animal));
    // The step length is given outright because the expected height depends on the exact time. The
    // body rests at 0, so 0.06 is the track's offset alone.
    tw.Step(0.1);  // the body bobs up in the first tenth of a stride
    EXPECT_NEAR(model->transform()->Find("Body")->localPosition().y, 0.06f, 1e-4f);
    EXPECT_TRUE(a->HasParameter("Grounded", PT::Bool));
    EXPECT_TRUE(a->HasParameter("Jumping", PT::Bool));
    EXPECT_TRUE(a->HasParameter("VerticalSpeed", PT::Float));
    tw.RunFor(0.5);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run");
    a->SetBool("Jumping", true);
    a->SetBool("Grounded", false);
    a->SetFloat("VerticalSpeed", 8);
    tw.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Jump");
    // Jumping and Grounded stay as they were; the vertical speed turning negative is enough to go
    // from Jump to Fall.
    a->SetFloat("VerticalSpeed", -5);
    tw.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Fall");
    a->SetBool("Jumping", false);
    a->SetBool("Grounded", true);
    a->SetFloat("VerticalSpeed", 0);
    tw.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Land");
    tw.RunFor(0.3);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run");
    // Setting an unknown parameter logs a warning, so a count of zero also confirms that the names
    // set above exist in the shipped controller.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace engine
