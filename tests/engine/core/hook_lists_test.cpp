// The per-hook update lists: only the hooks a class overrides, kept as components start, enable,
// disable, (de)activate and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

std::vector<std::string> g_calls;

class Plain : public Component {};
class Updater : public Component {
public:
    std::string id;
    std::function<void()> onUpdate;
    void Update() override {
        g_calls.push_back(id);
        if (onUpdate) onUpdate();
    }
};
class Late : public Updater {
public:
    void LateUpdate() override {}
};
class Hidden : public Component {
    void FixedUpdate() override {}
};

static_assert(HookMaskOf<Plain>() == 0);
static_assert(HookMaskOf<Updater>() == kHookUpdate);
static_assert(HookMaskOf<Late>() == (kHookUpdate | kHookLateUpdate));
static_assert(HookMaskOf<Hidden>() == kHookFixedUpdate);  // not public: counted as overridden
static_assert(HookMaskOf<Transform>() == 0);

const auto kUpdater = ComponentType<Updater>("HookListUpdater");

TEST(HookLists, ComponentsKnowTheHooksOfTheirClassAlsoWhenMadeByName) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    EXPECT_EQ(g->AddComponent<Plain>()->hookMask(), 0);
    EXPECT_EQ(g->AddComponent("HookListUpdater")->hookMask(), kHookUpdate);
    // A class the registry does not know, handed over: every hook, to be safe.
    EXPECT_EQ(g->AddComponent(std::unique_ptr<Component>(new Late()))->hookMask(), kAllHooks);
}

std::vector<std::string> Frame(TestWorld& tw) {
    g_calls.clear();
    tw.Step();
    return g_calls;
}

using V = std::vector<std::string>;

TEST(HookLists, EnableDisableActivateAndDestroyKeepTheUpdatesRight) {
    TestWorld tw;
    GameObject* parent = tw.Make("parent");
    Updater* a = tw.Make("a", parent)->AddComponent<Updater>();
    Updater* b = tw.Make("b")->AddComponent<Updater>();
    Updater* c = tw.Make("c")->AddComponent<Updater>();
    a->id = "a";
    b->id = "b";
    c->id = "c";
    EXPECT_EQ(Frame(tw), (V{"a", "b", "c"}));
    b->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(Frame(tw), (V{"c"}));
    // Back in the order they come back; twice changed in one frame is listed once.
    parent->SetActive(true);
    b->SetEnabled(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(Frame(tw), (V{"c", "a", "b"}));
    // Inside a pass: one disabled or destroyed later in the pass is skipped at once; one enabled
    // during the pass waits for the next.
    c->onUpdate = [&] {
        Destroy(b->gameObject());
        a->SetEnabled(false);
    };
    EXPECT_EQ(Frame(tw), (V{"c"}));
    c->onUpdate = [&] { a->SetEnabled(true); };
    EXPECT_EQ(Frame(tw), (V{"c"}));
    c->onUpdate = nullptr;
    EXPECT_EQ(Frame(tw), (V{"c", "a"}));
}

TEST(HookLists, ManyTogglesCompactTheListsAndKeepTheOrder) {
    TestWorld tw;
    std::vector<Updater*> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(tw.Make("o")->AddComponent<Updater>());
        all.back()->id = std::to_string(i);
    }
    tw.Step();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 40; i += 2) all[i]->gameObject()->SetActive(false);
        for (int i = 0; i < 40; i += 2) all[i]->gameObject()->SetActive(true);
    }
    V expected;
    for (int i = 1; i < 40; i += 2) expected.push_back(std::to_string(i));
    for (int i = 0; i < 40; i += 2) expected.push_back(std::to_string(i));
    EXPECT_EQ(Frame(tw), expected);
    EXPECT_EQ(Frame(tw), expected);
}

}  // namespace
