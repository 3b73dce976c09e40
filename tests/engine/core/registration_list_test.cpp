#include "engine/core/registration_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A component that registers itself in OnEnable (as renderers and canvases do) and, like a
// careless subclass, never unregisters.
class Member : public Component {
public:
    RegistrationList<Member>* list = nullptr;
    std::string id;
    void OnEnable() override {
        if (list) list->Add(this);
    }
};

std::vector<std::string> Ids(const RegistrationList<Member>& list) {
    std::vector<std::string> out;
    list.ForEach([&out](Member* m) { out.push_back(m->id); });
    return out;
}

using V = std::vector<std::string>;

class RegistrationListTest : public ::testing::Test {
public:
    Member* Make(const std::string& id) {
        auto* m = tw.Make(id)->AddComponent<Member>();
        m->id = id;
        m->list = &list;
        m->OnEnable();  // AddComponent ran it before the list was set
        return m;
    }
    TestWorld tw;
    RegistrationList<Member> list{WhileEnabled{}};
};

TEST_F(RegistrationListTest, OneEntryPerItemInOrderOfAdding) {
    Member* a = Make("a");
    Member* b = Make("b");
    EXPECT_FALSE(list.Add(a));
    EXPECT_EQ(Ids(list), (V{"a", "b"}));
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    EXPECT_FALSE(list.Contains(a));
    EXPECT_EQ(Ids(list), (V{"b"}));
    EXPECT_TRUE(list.Add(a));
    EXPECT_EQ(Ids(list), (V{"b", "a"}));
    EXPECT_EQ(list.size(), 2u);
    (void)b;
}

TEST_F(RegistrationListTest, DestroyedAndDisabledMembersAreNotVisitedThoughTheyNeverLeft) {
    Member* a = Make("a");
    Member* b = Make("b");
    Member* c = Make("c");
    a->SetEnabled(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Ids(list), (V{"b"}));
    EXPECT_EQ(list.size(), 3u);  // still listed, only skipped

    // Enabled again: visited again, in its old place, still once.
    a->SetEnabled(true);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(Ids(list), (V{"a", "b", "c"}));

    Destroy(b->gameObject());
    EXPECT_EQ(Ids(list), (V{"a", "b", "c"}));  // a deferred destroy takes effect at the end of the frame
    tw.Step();
    EXPECT_EQ(Ids(list), (V{"a", "c"}));
    DestroyImmediate(a);
    EXPECT_EQ(Ids(list), (V{"c"}));
    EXPECT_EQ(list.size(), 1u);
}

// Many removals and re-adds across the list's compactions, against a plain model: every item is
// listed once, in the order it was last added, and Add, Remove and Contains answer as the model.
TEST_F(RegistrationListTest, ManyRemovalsAndAddsMatchAPlainList) {
    struct Plain {
        int n;
    };
    RegistrationList<Plain> plain;
    std::vector<Plain> items(200);
    std::vector<Plain*> model;
    auto listed = [&](Plain* p) { return std::find(model.begin(), model.end(), p) != model.end(); };
    unsigned seed = 7;
    for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        Plain* p = &items[(seed >> 8) % items.size()];
        if ((seed >> 20) % 3 == 0) {
            EXPECT_EQ(plain.Remove(p), listed(p));
            std::erase(model, p);
        } else {
            EXPECT_EQ(plain.Add(p), !listed(p));
            if (!listed(p)) model.push_back(p);
        }
        if (step % 50 == 0) plain.ForEach([](Plain*) {});  // ends a walk: the list may compact
        EXPECT_EQ(plain.Contains(p), listed(p));
    }
    EXPECT_EQ(plain.Items(), model);
    EXPECT_EQ(plain.size(), model.size());
}

TEST_F(RegistrationListTest, PlainItemsStayUntilRemoved) {
    struct Plain {
        int n;
    };
    RegistrationList<Plain> plain;
    Plain one{1}, two{2};
    plain.Add(&one);
    plain.Add(&two);
    EXPECT_EQ(plain.Items(), (std::vector<Plain*>{&one, &two}));
    plain.Remove(&one);
    EXPECT_EQ(plain.Items(), (std::vector<Plain*>{&two}));
}

// What the visited code does to the list while it is walked, at the visit of "b" of a, b, c.
struct WalkCase {
    const char* name;
    std::function<void(RegistrationListTest&, std::vector<Member*>&)> atB;
    V visited;   // in the walk that did it
    V nextWalk;  // in the walk after
};

class RegistrationListWalkTest : public RegistrationListTest,
                                 public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RegistrationListWalkTest, ChangesDuringAWalkAreSafeAndWellDefined) {
    std::vector<Member*> m = {Make("a"), Make("b"), Make("c")};
    V visited;
    bool done = false;
    list.ForEach([&](Member* x) {
        visited.push_back(x->id);
        if (x->id == "b" && !done) {
            done = true;
            GetParam().atB(*this, m);
        }
    });
    EXPECT_EQ(visited, GetParam().visited);
    EXPECT_EQ(Ids(list), GetParam().nextWalk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationListWalkTest,
    ::testing::Values(
        WalkCase{"RemoveSelf", [](auto& t, auto& m) { t.list.Remove(m[1]); }, V{"a", "b", "c"}, V{"a", "c"}},
        WalkCase{"RemoveLater", [](auto& t, auto& m) { t.list.Remove(m[2]); }, V{"a", "b"}, V{"a", "b"}},
        WalkCase{"RemoveEarlier", [](auto& t, auto& m) { t.list.Remove(m[0]); }, V{"a", "b", "c"},
                 V{"b", "c"}},
        WalkCase{"AddNew", [](auto& t, auto&) { t.Make("d"); }, V{"a", "b", "c"}, V{"a", "b", "c", "d"}},
        // Many additions reallocate the list under the walk.
        WalkCase{"AddMany",
                 [](auto& t, auto&) {
                     for (int i = 0; i < 50; ++i) t.Make("n");
                 },
                 V{"a", "b", "c"},
                 [] {
                     V v{"a", "b", "c"};
                     v.insert(v.end(), 50, "n");
                     return v;
                 }()},
        WalkCase{"RemoveAndAddBack",
                 [](auto& t, auto& m) {
                     t.list.Remove(m[2]);
                     t.list.Add(m[2]);
                 },
                 V{"a", "b"}, V{"a", "b", "c"}},
        WalkCase{"DestroySelf", [](auto&, auto& m) { DestroyImmediate(m[1]->gameObject()); },
                 V{"a", "b", "c"}, V{"a", "c"}},
        WalkCase{"DestroyLater", [](auto&, auto& m) { DestroyImmediate(m[2]); }, V{"a", "b"}, V{"a", "b"}},
        WalkCase{"DisableLater", [](auto&, auto& m) { m[2]->SetEnabled(false); }, V{"a", "b"}, V{"a", "b"}},
        WalkCase{"Clear", [](auto& t, auto&) { t.list.Clear(); }, V{"a", "b"}, V{}},
        // A nested walk sees the list as it is, and compacting waits for the outer walk.
        WalkCase{"NestedWalkAfterDestroy",
                 [](auto& t, auto& m) {
                     DestroyImmediate(m[0]);
                     EXPECT_EQ(Ids(t.list), (V{"b", "c"}));
                 },
                 V{"a", "b", "c"}, V{"b", "c"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
