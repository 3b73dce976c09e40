/*
 * Checks how scenes replace or join one another, when a requested load takes effect, and the order
 * of the steps within a frame. Scenes are registered as builder functions that create a named
 * object, so looking that object up tells whether the scene is present. LoadSceneNow acts at once,
 * while requests through SceneManager wait for the world to step. The frame tests record the
 * world's own step names and a component's callbacks in one shared list and compare the whole
 * sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Builder used for most scenes here: scene "A" leaves an object "A_obj". The return value reports
// success, and a builder that returns false makes the load fail.
bool BuildNamed(World& w, const std::string& name) {
    w.CreateObject(name + "_obj");
    return true;
}

TEST(Scenes, SingleLoadUnloadsAdditiveScenesButKeepsPersistentObjects) {
    TestWorld tw;
    for (auto n : {"A", "B", "C"}) tw.world().RegisterScene(n, BuildNamed);
    tw.world().LoadSceneNow("A");
    tw.world().LoadSceneNow("B", LoadSceneMode::Additive);
    // Made while A and B are loaded, so without this mark the single load of C would remove it
    // too.
    DontDestroyOnLoad(tw.Make("hub"));
    EXPECT_NE(GameObject::Find("A_obj"), nullptr);
    EXPECT_NE(GameObject::Find("B_obj"), nullptr);
    // B joined additively and did not take over as the active scene.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    SceneManager::LoadScene("C");
    EXPECT_NE(GameObject::Find("A_obj"), nullptr);  // takes effect after the frame
    tw.Step();
    EXPECT_EQ(GameObject::Find("A_obj"), nullptr);
    EXPECT_EQ(GameObject::Find("B_obj"), nullptr);
    EXPECT_NE(GameObject::Find("C_obj"), nullptr);
    EXPECT_NE(GameObject::Find("hub"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    // Counts loads over time, not scenes still present: A, B and C, though A and B are gone.
    EXPECT_EQ(tw.world().scenesLoaded(), 3);
}

TEST(Scenes, TwoRequestsInOneFrameTheLastWins) {
    TestWorld tw;
    for (auto n : {"A", "B"}) tw.world().RegisterScene(n, BuildNamed);
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    tw.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(GameObject::Find("A_obj"), nullptr);
    // A was dropped before its builder ran, so just one load is counted.
    EXPECT_EQ(tw.world().scenesLoaded(), 1);
}

TEST(Scenes, AsyncLoadHeldAtNinetyPercentUntilActivationAllowed) {
    TestWorld tw;
    tw.world().RegisterScene("Next", BuildNamed);
    auto op = SceneManager::LoadSceneAsync("Next", LoadSceneMode::Additive);
    // Set before the first step, since a later step could already activate the scene.
    op->allowSceneActivation = false;
    tw.StepFrames(10);
    // Loading stops at 0.9 however many frames pass; the last tenth belongs to activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Next_obj"), nullptr);
    op->allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Next_obj"), nullptr);
}

TEST(Scenes, UnknownOrFailingSceneLoadsNothingAndKeepsTheOldOne) {
    TestWorld tw;
    tw.world().RegisterScene("A", BuildNamed);
    // Creates an object and only then fails, to show that a failed load also removes what its
    // builder had made.
    tw.world().RegisterScene("Bad", [](World& w, const std::string&) {
        w.CreateObject("half");
        return false;
    });
    tw.world().LoadSceneNow("A");
    EXPECT_FALSE(tw.world().LoadSceneNow("Bad"));
    EXPECT_FALSE(tw.world().LoadSceneNow("Nowhere"));
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    EXPECT_NE(GameObject::Find("A_obj"), nullptr);
    EXPECT_TRUE(tw.log().Contains("Nowhere", LogLevel::Error));
}

// Filled by both the probe's callbacks and the world's step observer, so their entries interleave
// in true order. It outlives each test and must be cleared before use.
std::vector<std::string> g_steps;

// Capitalised entries come from these callbacks, lower-case ones from the world's steps.
class StepProbe : public Component {
public:
    void FixedUpdate() override { g_steps.push_back("FixedUpdate"); }
    void Update() override { g_steps.push_back("Update"); }
    void LateUpdate() override { g_steps.push_back("LateUpdate"); }
    void Start() override { g_steps.push_back("Start"); }
};

TEST(Frame, StepsRunInTheDocumentedOrder) {
    TestWorld tw(0.02);
    tw.Make("p")->AddComponent<StepProbe>();
    g_steps.clear();
    tw.world().stepObserver = [](const char* s) { g_steps.push_back(s); };
    tw.Step();
    // A new component starts in step 4, so its first fixed step comes in the next frame.
    std::vector<std::string> first{"input",  "clocks",     "fixed",   "start",  "Start", "update",
                                   "Update", "routines",   "invokes", "tweens", "late",  "LateUpdate",
                                   "render", "endofframe", "destroy", "scenes", "end"};
    EXPECT_EQ(g_steps, first);
    g_steps.clear();
    tw.Step();
    // Differs from the first frame in two places: FixedUpdate now runs within "fixed", and "Start"
    // is gone because a component starts once.
    std::vector<std::string> later{"input",  "clocks",     "fixed",   "FixedUpdate", "start", "update",
                                   "Update", "routines",   "invokes", "tweens",      "late",  "LateUpdate",
                                   "render", "endofframe", "destroy", "scenes",      "end"};
    EXPECT_EQ(g_steps, later);
}

TEST(Frame, ClocksClampLongFramesAndFixedStepsCapAtEight) {
    TestWorld tw;
    Time::SetTimeScale(0.5f);
    tw.Step(1.0);
    // The one-second frame is cut to a third of a second, and the time scale of 0.5 halves that to
    // a sixth. Real time since startup is not cut and still shows the full second.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_EQ(tw.world().clock().fixedStepCount, 8);
}

}  // namespace

namespace {

// Covers two pending loads at different stages, one held at 0.9 and one just requested. The later
// plain request for C cancels both, and each handler is called once.
TEST(Scenes, AnAsyncLoadReplacedByALaterRequestEndsCancelledAndCallsItsHandler) {
    TestWorld tw;
    for (auto n : {"A", "B", "C"}) tw.world().RegisterScene(n, BuildNamed);
    int calls = 0;
    auto held = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    held->completed = [&](AsyncOperation& op) { ++calls; };
    tw.StepFrames(3);  // waits at 0.9
    EXPECT_FALSE(held->isDone());
    auto fresh = SceneManager::LoadSceneAsync("A");
    // Checks the state inside the handler: the operation must already be marked cancelled when the
    // call comes.
    fresh->completed = [&](AsyncOperation& op) {
        ++calls;
        EXPECT_TRUE(op.cancelled());
    };
    SceneManager::LoadScene("C");
    tw.Step();
    // A cancelled operation counts as done, so code polling isDone() does not wait forever, but it
    // is not reported as failed.
    EXPECT_TRUE(fresh->isDone() && fresh->cancelled() && !fresh->failed());
    EXPECT_TRUE(held->isDone() && held->cancelled());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    EXPECT_EQ(GameObject::Find("A_obj"), nullptr);
    EXPECT_EQ(GameObject::Find("B_obj"), nullptr);
    // More frames must neither call a handler again nor bring a cancelled scene back.
    tw.StepFrames(3);
    EXPECT_EQ(calls, 2);
}

TEST(Scenes, HeldAsyncLoadsActivateInTheOrderTheyWereAskedFor) {
    TestWorld tw;
    std::vector<std::string> order;
    for (auto n : {"A", "B", "C"})
        tw.world().RegisterScene(n, [&order](World& w, const std::string& name) {
            // Logged when the builder runs, so the list shows the order of activation and not that
            // of the requests.
            order.push_back(name);
            return BuildNamed(w, name);
        });
    auto a = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    auto b = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    auto c = SceneManager::LoadSceneAsync("C", LoadSceneMode::Additive);
    a->allowSceneActivation = false;
    b->allowSceneActivation = false;
    tw.StepFrames(4);
    // C may activate, but not ahead of the held ones asked for before it.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(c->isDone());
    // B may go now, but A was asked for first and is still held, so B and C keep waiting.
    b->allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(order.empty());
    // Releasing the head of the queue lets all three activate within a single step.
    a->allowSceneActivation = true;
    tw.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(a->isDone() && b->isDone() && c->isDone());
    EXPECT_FALSE(a->cancelled());
}

}  // namespace
