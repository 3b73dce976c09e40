// TransformWatch: which followed transforms a change reaches (own moves, moves above, new
// parents), each once per take, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

std::vector<std::string> Take(TransformWatch& w) {
    std::vector<Transform*> changed;
    w.TakeChanged(changed);
    std::vector<std::string> names;
    for (Transform* t : changed) names.push_back(t->gameObject()->name());
    return names;
}

using Names = std::vector<std::string>;

TEST(TransformWatch, ListsFollowedTransformsReachedByAChangeOncePerTake) {
    TestWorld tw;
    GameObject* root = tw.Make("Root");
    GameObject* mid = tw.Make("Mid", root);
    GameObject* leaf = tw.Make("Leaf", mid);
    GameObject* side = tw.Make("Side", root);
    GameObject* loose = tw.Make("Loose");
    TransformWatch w;
    w.Follow(leaf->transform());
    w.Follow(loose->transform());
    w.Follow(leaf->transform());  // twice is once
    EXPECT_EQ(Take(w), Names{});

    root->transform()->SetPosition({1, 0, 0});
    mid->transform()->SetLocalScale({2, 2, 2});
    leaf->transform()->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(Take(w), Names{"Leaf"});
    EXPECT_EQ(Take(w), Names{});

    side->transform()->SetPosition({5, 0, 0});  // nothing followed below it
    EXPECT_EQ(Take(w), Names{});
    loose->transform()->Rotate({0, 90, 0});
    leaf->transform()->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(Take(w), (Names{"Loose", "Leaf"}));

    w.Unfollow(leaf->transform());
    root->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Take(w), Names{});
}

TEST(TransformWatch, NewParentsCarryTheirFollowedSubtree) {
    TestWorld tw;
    GameObject* a = tw.Make("A");
    GameObject* b = tw.Make("B");
    GameObject* item = tw.Make("Item", a);
    GameObject* below = tw.Make("Below", item);
    TransformWatch w;
    w.Follow(below->transform());

    item->transform()->SetParent(b->transform());
    EXPECT_EQ(Take(w), Names{"Below"});  // a new parent is a change
    a->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Take(w), Names{});
    b->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Take(w), Names{"Below"});

    item->transform()->SetParent(nullptr);
    b->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Take(w), Names{"Below"});  // from the re-parenting only
    item->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(Take(w), Names{"Below"});
}

TEST(TransformWatch, TwoWatchesAndDestroyedTransforms) {
    TestWorld tw;
    GameObject* root = tw.Make("Root");
    GameObject* x = tw.Make("X", root);
    GameObject* y = tw.Make("Y", root);
    TransformWatch one, two;
    one.Follow(x->transform());
    two.Follow(x->transform());
    two.Follow(y->transform());
    root->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Take(one), Names{"X"});
    std::vector<std::string> both = Take(two);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (Names{"X", "Y"}));

    // Changed and then destroyed: left out, and the rest still reports.
    x->transform()->SetPosition({0, 1, 0});
    tw.world().DestroyImmediate(x);
    y->transform()->SetPosition({0, 1, 0});
    EXPECT_EQ(Take(one), Names{});
    EXPECT_EQ(Take(two), Names{"Y"});
    {
        TransformWatch gone;
        gone.Follow(y->transform());
    }
    root->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Take(two), Names{"Y"});
}

// A transform unfollowed while on the list, then freed, is never reached again; one followed
// again is listed once.
TEST(TransformWatch, UnfollowedWhileListedThenFreedOrFollowedAgain) {
    TestWorld tw;
    GameObject* gone = tw.Make("Gone");
    GameObject* back = tw.Make("Back");
    TransformWatch w;
    w.Follow(gone->transform());
    w.Follow(back->transform());
    gone->transform()->SetPosition({1, 0, 0});
    back->transform()->SetPosition({1, 0, 0});
    w.Unfollow(gone->transform());
    w.Unfollow(back->transform());
    w.Follow(back->transform());
    back->transform()->SetPosition({2, 0, 0});
    tw.world().DestroyImmediate(gone);
    tw.Step();  // the destroyed object's memory goes at the end of the frame
    EXPECT_EQ(Take(w), Names{"Back"});
    EXPECT_EQ(Take(w), Names{});
}

}  // namespace
}  // namespace engine::testing
