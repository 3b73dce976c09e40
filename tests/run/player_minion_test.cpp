// The herd member: the fruit stack and its glow, loose fruits, the pivot height, the cluster
// death bounds, smashing while invulnerable.

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "run/level_manager.h"
#include "run/player_minion.h"
#include "tests/run/herd_fixture.h"

using namespace engine;

namespace herd_test {
namespace {

// Fruits fed to the leader run through its match logic, which builds a stack, changes the glow and
// shadow and asks the manager for a new member when the stack is complete. The manager therefore
// gets glow colours and three loose fruit templates in SetUp, and time runs on until the members
// are initialised. The remaining tests call a member's pivot lookup, jump delay and trigger
// handling directly. Index 0 is the leader and index 1 a follower, and several tests rest on the
// two reacting differently to the same input.
class PlayerMinionTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        MakeLevelManager(2);
        lm->greenGlowCh = Color(0, 1, 0, 1);
        lm->blueGlowCh = Color(0, 0, 1, 1);
        for (int i = 0; i < 3; ++i) {
            // The index in the name shows later which template a dropped fruit was cloned from.
            GameObject* loose = tw.world().CreateAssetObject(Str("LooseFruit", i));
            lm->looseMatchObjects.emplace_back(loose);
        }
        tw.RunFor(0.2);  // Init has run
    }
    // A fruit of a colour and tag, taken by member i.
    void Feed(size_t i, int colour, const std::string& tag) {
        GameObject* g = tw.Make("Fruit");
        g->SetTag(tag);
        auto* fruit = g->AddComponent<TestFruit>();
        fruit->id = colour;
        Minion(i)->takeMatch(fruit);
    }
    Material* LeaderMaterial() { return Minion(0)->mesh3d->GetComponent<Renderer>()->material(); }
    int CountObjects(const std::string& name) {
        int n = 0;
        // Objects waiting to be destroyed may still be in the world's list, so they are left out
        // of the count, as are empty entries.
        for (auto& o : tw.world().objects())
            if (o && !o->destroyRequested() && o->name() == name) ++n;
        return n;
    }
};

TEST_F(PlayerMinionTest, ThreeFruitsOfOneColourAddAMemberOfThatColour) {
    Feed(0, 2, "Watermelon");
    EXPECT_EQ(Minion(0)->id(), 2);
    EXPECT_EQ(LeaderMaterial()->GetFloat("_GlowFade"), 1);
    EXPECT_EQ(LeaderMaterial()->GetColor("_GlowColor"), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(Minion(0)->shadow->orthographicSize, 1.2f);
    Feed(0, 2, "Watermelon");
    EXPECT_EQ(Minion(0)->matchCount, 5);
    // Two fruits are not enough; the third completes the stack, adds the member and clears the
    // leader's colour, counter and glow.
    EXPECT_EQ(HerdSize(), 2u);
    Feed(0, 2, "Watermelon");
    ASSERT_EQ(HerdSize(), 3u);
    EXPECT_EQ(Minion(2)->id(), 2);
    EXPECT_EQ(Minion(0)->id(), -1);
    EXPECT_EQ(Minion(0)->currentMatchCounter, 0);
    EXPECT_EQ(LeaderMaterial()->GetFloat("_GlowFade"), 0);
    EXPECT_FLOAT_EQ(Minion(0)->shadow->orthographicSize, 1.0f);
    EXPECT_EQ(gui->matches, (std::vector<std::string>{"Watermelon", "Watermelon", "Watermelon"}));
}

TEST_F(PlayerMinionTest, AnotherColourDropsTheStackAsLooseFruits) {
    Feed(0, 1, "Watermelon");
    Feed(0, 1, "Watermelon");
    EXPECT_EQ(CountObjects("LooseFruit0(Clone)"), 0);  // the first fruit never drops anything
    Feed(0, 3, "Blueberry");
    // The fruit just taken chooses the template: colour 1 takes element 2, any other element 0.
    EXPECT_EQ(CountObjects("LooseFruit0(Clone)"), 2);
    EXPECT_EQ(CountObjects("LooseFruit2(Clone)"), 0);
    // The fruit that broke the old stack is not lost: it starts the new one.
    EXPECT_EQ(Minion(0)->currentMatchCounter, 1);
    EXPECT_EQ(Minion(0)->lastMatchColor, 3);
    EXPECT_EQ(LeaderMaterial()->GetColor("_GlowColor"), Color(0, 0, 1, 1));
    std::vector<float> heights;
    const float leaderY = Member(0)->transform()->position().y;
    for (auto& o : tw.world().objects())
        if (o && o->name() == "LooseFruit0(Clone)") heights.push_back(o->transform()->position().y - leaderY);
    // Sorted because the world's list promises no order. The two dropped fruits are stacked one
    // unit apart, starting at the leader's height.
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0], 0, 1e-3);
    EXPECT_NEAR(heights[1], 1, 1e-3);
}

TEST_F(PlayerMinionTest, AFruitReachingAFollowerChangesNothing) {
    Feed(1, 2, "Watermelon");
    EXPECT_EQ(Minion(1)->currentMatchCounter, 0);
    EXPECT_TRUE(gui->matches.empty());
}

TEST_F(PlayerMinionTest, WithAComboOfOneEveryFruitAddsAMember) {
    hub->minMatchForCombo = 1;
    Feed(0, 0, "Blueberry");
    Feed(0, 0, "Blueberry");
    // The herd starts with two members and each of the two fruits adds one.
    EXPECT_EQ(HerdSize(), 4u);
}

TEST_F(PlayerMinionTest, PivotHeightByModelNameLaterEntriesWin) {
    struct Case {
        const char* model;
        bool found;
        float height;
    };
    // A name can contain a shorter one, as GuineaPig contains Pig, so the more specific entry has
    // to come later to win. The last case shows that letter case counts.
    const Case cases[] = {
        {"Character_Lioness(Clone)", true, 0.04f},  {"Character_MaleDeer(Clone)", true, 0.3f},
        {"Character_BlueFrog(Clone)", true, 0.06f}, {"Character_GuineaPig(Clone)", true, 0.03f},
        {"Character_Whale(Clone)", false, 0},       {"Character_rhino(Clone)", false, 0}};
    for (const Case& c : cases) {
        float h = -1;
        EXPECT_EQ(PlayerMinion::PivotHeightFor(c.model, h), c.found) << c.model;
        if (c.found) {
            EXPECT_FLOAT_EQ(h, c.height) << c.model;
        }
    }
    // Init applies it to the member's "pivot" child.
    EXPECT_FLOAT_EQ(Minion(0)->pivot->localPosition().y, 0.18f);  // Rhino
}

TEST_F(PlayerMinionTest, JumpDelayIsTheHorizontalDistanceToTheLeader) {
    const Vector3 leader = Member(0)->transform()->position();
    // The horizontal part is 3 and 4, which gives a distance of 5. Counting the height difference
    // as well would give about 7.07.
    Member(1)->transform()->SetPosition(leader + Vector3(-3, 5, 4));
    EXPECT_FLOAT_EQ(Minion(1)->getJumpDelay(), 5);
    EXPECT_EQ(Minion(0)->getJumpDelay(), 0);
}

TEST_F(PlayerMinionTest, TheLeaderEnteringAClusterMovesTheDeathBounds) {
    GameObject* cluster = tw.Make("Cluster_7");
    cluster->SetTag("Cluster");
    cluster->transform()->SetPosition(Vector3(0, 4, 0));
    auto* box = cluster->AddComponent<BoxCollider>();
    // Centred at y 4 and 6 high, the box has its lower edge at 4 - 3 = 1, and the death bounds are
    // placed from that edge: 1 + 40 - 2 = 39.
    box->size = Vector3(10, 6, 10);
    lm->deathZoneOffset = 2;
    Minion(1)->OnTriggerEnter(box);  // a follower moves nothing
    EXPECT_EQ(lm->DeathBounds.center.y, 0);
    Minion(0)->OnTriggerEnter(box);
    EXPECT_FLOAT_EQ(lm->DeathBounds.center.y, 4 - 3 + 40 - 2);
    EXPECT_EQ(gui->lastCluster, "Cluster_7");

    cluster->SetTag("FlipCluster");
    lm->changeGravity = true;
    Minion(0)->OnTriggerEnter(box);
    // With gravity reversed the same edge gives 1 - 20 - 2 = -21.
    EXPECT_FLOAT_EQ(lm->DeathBounds.center.y, 4 - 3 - 20 - 2);
}

TEST_F(PlayerMinionTest, AnInvulnerableMemberSmashesWhatItTouchesButSparesClustersAndTheMagnet) {
    lm->invulnerability = true;
    auto touch = [&](const std::string& name, const std::string& tag) {
        GameObject* g = tw.Make(name);
        g->SetTag(tag);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // A follower does the touching: smashing, unlike moving the death bounds, is not reserved
        // for the leader.
        Minion(1)->OnTriggerEnter(box);
        // A smashed object is deactivated, so false means smashed and true means spared.
        return g->activeSelf();
    };
    EXPECT_FALSE(touch("Saw", "Untagged"));
    // It carries the same tag as the saw, so it is the name that spares it.
    EXPECT_TRUE(touch("magnet", "Untagged"));
    EXPECT_TRUE(touch("ClusterA", "Cluster"));
}

}  // namespace
}  // namespace herd_test
