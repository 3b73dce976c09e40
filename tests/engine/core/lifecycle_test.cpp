/*
 * Pins down when and in what order component callbacks run, from adding, loading or instantiating
 * to destroying, unloading and the end of the world. Probe writes each callback into the global
 * g_events, and Take hands over that record and empties it, so an expectation covers just what
 * happened since the last Take. Step runs a frame, in which waiting Start calls come before the
 * updates and deferred destroys are carried out at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Global rather than part of the fixture, so that it outlives the world and the calls made while a
// world ends can still be read.
std::vector<std::string> g_events;

// The id is read when the callback runs. AddComponent on a live object runs Awake before the
// caller can set an id, so "p" is recorded; in a scene being built or on a template the id can be
// set first.
class Probe : public Component {
public:
    std::string id = "p";
    bool destroySelfInAwake = false;
    bool destroyObjectInAwake = false;
    void Awake() override {
        g_events.push_back(id + ".Awake");
        // The destroy is deferred: the component finishes waking and is removed at the end of the
        // frame.
        if (destroySelfInAwake) Destroy(this);
        if (destroyObjectInAwake) Destroy(gameObject());
    }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
    void Ping() { g_events.push_back(id + ".Ping"); }
    void PingArg(int v) { g_events.push_back(id + ".Ping" + std::to_string(v)); }
};

// SendMessage finds Ping and PingArg by the names given here; a name no component has registered
// is logged as an error.
const auto kProbe = ComponentType<Probe>("LifecycleProbe")
                        .Field("id", &Probe::id)
                        .Field("destroySelfInAwake", &Probe::destroySelfInAwake)
                        .Field("destroyObjectInAwake", &Probe::destroyObjectInAwake)
                        .Method("Ping", &Probe::Ping)
                        .Method("PingArg", &Probe::PingArg);

class LifecycleTest : public ::testing::Test {
protected:
    // The world of the test before records its last OnDisable and OnDestroy calls when it ends,
    // after that test's body, so the list can't be assumed empty here.
    void SetUp() override { g_events.clear(); }
    TestWorld tw;
};

std::vector<std::string> Take() {
    auto out = g_events;
    g_events.clear();
    return out;
}

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject* g = tw.Make("a");
    auto* p = g->AddComponent<Probe>();
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Take(), (V{"p.Start", "p.Update"}));
    g->SetActive(false);
    EXPECT_EQ(Take(), (V{"p.OnDisable"}));
    g->SetActive(true);
    EXPECT_EQ(Take(), (V{"p.OnEnable"}));
    Destroy(g);
    Destroy(g);  // twice is harmless
    // The component still exists, because Destroy only marks it until the frame ends.
    EXPECT_TRUE(Ref<Probe>(p));
    tw.Step();
    // A destroyed object gets no more updates while it waits for the end of the frame.
    EXPECT_EQ(Take(), (V{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectAfterAllExistAndStartsInSceneOrder) {
    // The objects wake after this function returns, one object at a time with Awake and OnEnable
    // together. All Start calls then come before the first Update.
    tw.LoadCodeScene("S", [](World& w, const std::string&) {
        GameObject* a = w.CreateObject("A");
        a->AddComponent<Probe>()->id = "a";
        GameObject* b = w.CreateObject("B");
        b->AddComponent<Probe>()->id = "b";
        // Nothing woke while the file was being built.
        EXPECT_TRUE(g_events.empty());
        return true;
    });
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Take(), (V{"a.Start", "b.Start", "a.Update", "b.Update"}));
    EXPECT_EQ(tw.world().ActiveScene().name, "S");
}

TEST_F(LifecycleTest, InactiveTemplateCopyWakesAtFirstActivation) {
    GameObject* tmpl = tw.world().CreateAssetObject("T");
    tmpl->AddComponent<Probe>()->id = "t";
    EXPECT_TRUE(g_events.empty());  // templates never wake
    GameObject* active = Instantiate(tmpl);
    EXPECT_EQ(active->name(), "T(Clone)");
    EXPECT_EQ(active->GetComponent<Probe>()->id, "t");
    EXPECT_EQ(Take(), (V{"t.Awake", "t.OnEnable"}));
    tmpl->SetActive(false);
    GameObject* inactive = Instantiate(tmpl);
    EXPECT_TRUE(Take().empty());
    tw.Step();
    Take();
    inactive->SetActive(true);
    EXPECT_EQ(Take(), (V{"t.Awake", "t.OnEnable"}));
    tw.Step();
    // Two copies share the id "t". The Start belongs to the one just activated, since the other
    // had its own in the step before, whose events were dropped; both are updated.
    EXPECT_EQ(Take(), (V{"t.Start", "t.Update", "t.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringAwakeGetsNoStart) {
    GameObject* g = tw.Make("a");
    auto* p = g->AddComponent<Probe>();
    (void)p;
    GameObject* tmpl = tw.world().CreateAssetObject("T");
    // A template does not wake, so the flag can be set after adding the component and first acts
    // in the copy.
    tmpl->AddComponent<Probe>()->destroySelfInAwake = true;
    Take();
    GameObject* c = Instantiate(tmpl);
    ASSERT_NE(c, nullptr);
    tw.Step();
    auto ev = Take();
    // Both probes are called "p", so the counts tell them apart: one Start for the first probe,
    // one OnDestroy for the copy.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "p.Start"), 1);  // only the first probe
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ObjectDestroyedDuringAwakeGetsNoStartForAnyComponent) {
    GameObject* tmpl = tw.world().CreateAssetObject("T");
    tmpl->AddComponent<Probe>()->destroyObjectInAwake = true;
    tmpl->AddComponent<Probe>()->id = "second";
    Instantiate(tmpl);
    tw.Step();
    // The second component still wakes although its object is already marked. At the end of the
    // frame all components are disabled before the first is destroyed.
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable", "second.Awake", "second.OnEnable", "p.OnDisable",
                         "second.OnDisable", "p.OnDestroy", "second.OnDestroy"}));
}

TEST_F(LifecycleTest, DeadReferencesAfterDestroyAndSceneUnload) {
    tw.LoadCodeScene("One", [](World& w, const std::string&) {
        w.CreateObject("X")->AddComponent<Probe>();
        return true;
    });
    Ref<GameObject> x(GameObject::Find("X"));
    Ref<Probe> px(x->GetComponent<Probe>());
    GameObject* keep = tw.Make("Keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    // Loading this scene replaces "One" and takes X with it, while Keep was moved out of reach by
    // DontDestroyOnLoad.
    tw.LoadCodeScene("Two", [](World& w, const std::string&) { return true; });
    EXPECT_FALSE(x);
    EXPECT_FALSE(px);
    EXPECT_TRUE(px == nullptr);
    EXPECT_TRUE(keepRef);
    // A dead reference tests false and equals nullptr, but using it throws instead of touching the
    // freed component.
    EXPECT_THROW(px->Ping(), DeadReferenceError);
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjectsButPathLookupFindsInactiveChildren) {
    GameObject* root = tw.Make("Root");
    GameObject* child = tw.Make("Child", root);
    tw.Make("Leaf", child);
    child->SetActive(false);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    // The path leads through the inactive Child, which a search by name skips. The lookup below it
    // starts with the object itself, so it returns the root's own transform.
    EXPECT_NE(root->transform()->Find("Child/Leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Transform>(), root->transform());
}

TEST_F(LifecycleTest, MessagesAndMethodsByName) {
    GameObject* g = tw.Make("a");
    g->AddComponent<Probe>();
    Take();
    g->SendMessage("Ping");
    g->SendMessage("PingArg", 7);
    EXPECT_EQ(Take(), (V{"p.Ping", "p.Ping7"}));
    g->SendMessage("Nope");
    EXPECT_TRUE(tw.log().Contains("Nope", LogLevel::Error));
    g->SetActive(false);
    EXPECT_EQ(Take(), (V{"p.OnDisable"}));
    // Components on an inactive object get no messages.
    g->SendMessage("Ping");
    EXPECT_TRUE(Take().empty());
}

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the test can see that the callback ran once. Bad is made
        // before Good, so the exception comes while Good still waits for its turn.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* a = tw.Make("Bad");
    auto* t = a->AddComponent<Thrower>();
    GameObject* b = tw.Make("Good");
    b->AddComponent<Probe>();
    Take();
    tw.Step();
    EXPECT_EQ(t->updates, 1);
    EXPECT_EQ(Take(), (V{"p.Start", "p.Update"}));
    EXPECT_TRUE(tw.log().Contains("'Bad'", LogLevel::Error));
}

}  // namespace

namespace {

TEST(Teardown, UnloadingASceneAndEndingTheWorldDisableAndDestroyWhatTheyHold) {
    // No fixture clears the list here, because the world must end inside the test, at the close of
    // the inner block.
    g_events.clear();
    {
        TestWorld tw;
        tw.LoadCodeScene("Level", [](World& w, const std::string&) {
            GameObject* root = w.CreateObject("Root");
            root->AddComponent<Probe>()->id = "root";
            GameObject* child = w.CreateObject("Child");
            child->transform()->SetParent(root->transform(), false);
            child->AddComponent<Probe>()->id = "child";
            return true;
        });
        tw.world().RegisterScene("Extra", [](World& w, const std::string&) {
            w.CreateObject("E")->AddComponent<Probe>()->id = "extra";
            return true;
        });
        // Additive keeps Level loaded and puts Extra last in the list of scenes, which is why the
        // unload below takes the last one.
        tw.world().LoadSceneNow("Extra", LoadSceneMode::Additive);
        GameObject* hub = tw.Make("Hub");
        hub->AddComponent<Probe>()->id = "hub";
        DontDestroyOnLoad(hub);
        tw.Step();
        Take();
        tw.world().UnloadScene(tw.world().Scenes().back().id);
        EXPECT_EQ(Take(), (V{"extra.OnDisable", "extra.OnDestroy"}));
    }
    // Children first, in scene order, the persistent objects too.
    EXPECT_EQ(Take(), (V{"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy",
                         "hub.OnDisable", "hub.OnDestroy"}));
}

}  // namespace
