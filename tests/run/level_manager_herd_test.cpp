// The herd roster and formation: building the herd, slots, members added, a new leader.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "run/level_manager.h"
#include "tests/run/herd_fixture.h"

using namespace engine;

namespace herd_test {
namespace {

// Herd construction and changes to an existing herd are checked by reading the member list
// straight after each call. SetUp stops short of creating the manager, so each test picks its own
// herd size and can first change preferences or records, which the manager reads while it builds
// the herd. Index 0 is the leader, and a member's index is also its formation slot. Tests that
// compare exact distances switch the random row noise off first, and destroyed members vanish only
// after a frame step.
class HerdRosterTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets({"Rhino", "Pig", "Cow"});
        MakeHub();
        MakeGround();
    }
};

TEST_F(HerdRosterTest, AFirstStartBuildsAHerdOfRhinosInFormation) {
    MakeLevelManager(5);
    ASSERT_EQ(HerdSize(), 5u);
    EXPECT_EQ(PlayerPrefs::GetInt("RhinoItem"), 1);
    EXPECT_TRUE(lm->firstTime);
    for (size_t i = 0; i < HerdSize(); ++i) EXPECT_EQ(Minion(i)->mesh3d->name(), "Character_Rhino(Clone)");
    EXPECT_EQ(Minion(0)->id(), -1);
    EXPECT_EQ(Member(0)->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(Member(1)->transform()->localScale(), Vector3(0.75f, 0.75f, 0.75f));
    // Slot 2 stands 1 (+ noise up to 1.5) behind the leader, one row step to the side.
    const Vector3 leader = Member(0)->transform()->position();
    const Vector3 second = Member(2)->transform()->position();
    EXPECT_GE(leader.x - second.x, 1.0f - 1e-4f);
    EXPECT_LE(leader.x - second.x, 2.5f + 1e-4f);
    // The noise acts on the distance behind the leader alone, so the sideways offset can be
    // compared exactly.
    EXPECT_FLOAT_EQ(second.z, -1.0f);
    ASSERT_EQ(lm->thundroveSelection.size(), 5u);
}

TEST_F(HerdRosterTest, FormationSlotsWithoutNoise) {
    MakeLevelManager(1);
    lm->maxNoiseBetweenSwarmRows = 0;
    // Each pair is the distance behind the leader, then the sideways offset. Five slots form one
    // pattern, and the next five repeat it one unit further back: slot 2 is (1, -1), slot 7 is (2,
    // -1).
    const std::pair<float, float> expected[] = {{1.5f, 0}, {1, -1}, {1, 1}, {1.5f, -2}, {1.5f, 2},
                                                {2.5f, 0}, {2, -1}, {2, 1}, {2.5f, -2}, {2.5f, 2}};
    for (int n = 1; n <= 10; ++n) {
        const auto [b, s] = lm->minionXZC_Displacement(n);
        EXPECT_FLOAT_EQ(b, expected[n - 1].first) << "slot " << n;
        EXPECT_FLOAT_EQ(s, expected[n - 1].second) << "slot " << n;
    }
}

TEST_F(HerdRosterTest, AStoredNameWithoutARecordFallsBackToRhino) {
    // The keys count from 1 while the herd counts from 0, so "player2" decides the member at index
    // 1.
    PlayerPrefs::SetString("player1", "Pig");
    PlayerPrefs::SetString("player2", "Unicorn");
    MakeLevelManager(2);
    ASSERT_EQ(HerdSize(), 2u);
    EXPECT_EQ(Minion(0)->mesh3d->name(), "Character_Pig(Clone)");
    EXPECT_EQ(Minion(1)->mesh3d->name(), "Character_Rhino(Clone)");
    EXPECT_TRUE(tw.log().Contains("\"Unicorn\" has no record", LogLevel::Error));
}

TEST_F(HerdRosterTest, APoolWithNothingOwnedStopsFillingAndBuildsNoHerd) {
    // Without a Rhino record the fallback animal is gone too. Pig and Cow records still exist but
    // cannot join, so a fill that kept drawing until it succeeded would never return here.
    for (auto& r : records) r->animalName = r->animalName == "Rhino" ? "NotRhino" : r->animalName;
    MakeLevelManager(3);
    EXPECT_EQ(HerdSize(), 0u);
    EXPECT_TRUE(tw.log().Contains("no animal record can join the herd pool", LogLevel::Error));
}

TEST_F(HerdRosterTest, AddCharacterTakesTheNextSlotOneUnitAboveAndCountsTheMatch) {
    // With six members at indices 0 to 5, the newcomer gets index 6. Slot 6 lies 2.5 behind the
    // leader on the centre line.
    MakeLevelManager(6);
    Settle();
    lm->maxNoiseBetweenSwarmRows = 0;
    hub->matchCounter = 0;
    const Vector3 leader = Member(0)->transform()->position();
    lm->addCharacter(2, "");
    ASSERT_EQ(HerdSize(), 7u);
    // Read before another frame runs, while the newcomer is still at the height where it was
    // placed.
    const Vector3 added = Member(6)->transform()->position();
    EXPECT_NEAR(leader.x - added.x, 2.5f, 1e-3);
    EXPECT_NEAR(added.y, leader.y + 1, 1e-3);
    EXPECT_NEAR(added.z, 0, 1e-4);
    EXPECT_EQ(Minion(6)->id(), 2);
    EXPECT_EQ(hub->matchCounter, 9);
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessMatches"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MatchesCount"), 1);
    EXPECT_EQ(lm->MaxSwarm, 7);
    EXPECT_EQ(gui->counters.back(), 7);
}

TEST_F(HerdRosterTest, NewMembersTakePoolEntriesInOrderAndWrapAround) {
    MakeLevelManager(1);
    // The pool is replaced after the herd is built, so the leader stays a Rhino and just the
    // additions draw from these two entries.
    lm->ThundroveBase.clear();
    lm->ThundroveBase.emplace_back(records[1].get());  // Pig
    lm->ThundroveBase.emplace_back(records[2].get());  // Cow
    lm->addCharacter(0, "");
    lm->addCharacter(0, "");
    lm->addCharacter(0, "");
    ASSERT_EQ(HerdSize(), 4u);
    EXPECT_EQ(Minion(1)->mesh3d->name(), "Character_Pig(Clone)");
    EXPECT_EQ(Minion(2)->mesh3d->name(), "Character_Cow(Clone)");
    EXPECT_EQ(Minion(3)->mesh3d->name(), "Character_Pig(Clone)");
    // Three draws from two entries go 0, 1, 0, which leaves the counter at 1, the Cow entry.
    EXPECT_EQ(lm->animalcount, 1);
}

TEST_F(HerdRosterTest, CakeAddsMembersAtHalvingDelaysAndStopsWhenTheHerdIsGone) {
    MakeLevelManager(1);
    // Short frames keep the checks close to the due times. The waits are 0.3, 0.5 and 0.25 s, so
    // members are due at 0.3, 0.8 and 1.05 s.
    tw.frameTime = 0.01;
    lm->CakePow(3, 1);
    tw.RunFor(0.28);
    EXPECT_EQ(HerdSize(), 1u);
    tw.RunFor(0.04);
    EXPECT_EQ(HerdSize(), 2u);  // at 0.3 s
    tw.RunFor(0.46);
    EXPECT_EQ(HerdSize(), 2u);
    tw.RunFor(0.04);
    EXPECT_EQ(HerdSize(), 3u);  // at 0.8 s
    tw.RunFor(0.3);
    EXPECT_EQ(HerdSize(), 4u);  // at 1.05 s
    EXPECT_EQ(Minion(3)->id(), 4);

    // A cake still running after the herd died adds nobody.
    lm->CakePow(3, 1);
    lm->CurrentPlayableCharacters.clear();
    // Two seconds outlast all three waits, so each addition has come due against an empty list.
    tw.RunFor(2.0);
    EXPECT_EQ(HerdSize(), 0u);
}

TEST_F(HerdRosterTest, SelectCharacterPutsTheNewAnimalInFrontAndDropsMemberTwo) {
    MakeLevelManager(5);
    Settle();
    // A copy of the references, needed to compare identities once the list has been reordered.
    std::vector<Ref<PlayableCharacter>> before = lm->CurrentPlayableCharacters;
    lm->SelectCharacter(1, Ref<CharacterData>(records[2].get()));  // Cow
    ASSERT_EQ(HerdSize(), 5u);
    EXPECT_EQ(Minion(0)->mesh3d->name(), "Character_Cow(Clone)");
    EXPECT_EQ(Minion(0)->id(), 1);
    EXPECT_EQ(lm->CurrentPlayableCharacters[1], before[0]);
    EXPECT_EQ(lm->CurrentPlayableCharacters[2], before[1]);
    EXPECT_EQ(lm->CurrentPlayableCharacters[3], before[3]);
    EXPECT_EQ(lm->CurrentPlayableCharacters[4], before[4]);
    EXPECT_EQ(before[0]->transform()->localScale(), Vector3(0.75f, 0.75f, 0.75f));
    // Destruction completes with the frame step, and a reference to a destroyed object then tests
    // false.
    tw.Step();
    EXPECT_FALSE(before[2]);  // destroyed
    EXPECT_TRUE(lm->changedThundrove);
    ASSERT_EQ(lm->thundroveSelection.size(), 5u);
    EXPECT_EQ(lm->thundroveSelection[0]->animalName, "Cow");
}

// A herd of two has no member at index 2 to give up, so the call must leave both the list and the
// flag untouched.
TEST_F(HerdRosterTest, SelectCharacterOnASmallHerdDoesNothing) {
    MakeLevelManager(2);
    lm->SelectCharacter(1, Ref<CharacterData>(records[2].get()));
    EXPECT_EQ(HerdSize(), 2u);
    EXPECT_FALSE(lm->changedThundrove);
    EXPECT_EQ(Minion(0)->mesh3d->name(), "Character_Rhino(Clone)");
}

TEST_F(HerdRosterTest, ReshapeMovesEveryMemberSidewaysOntoItsSlot) {
    MakeLevelManager(3);
    // Both coordinates are moved off the slot, to show that z is corrected at once while x is not.
    Member(1)->transform()->SetPosition(Vector3(-3, 0.5f, 4));
    lm->reshapeSwarm();
    EXPECT_FLOAT_EQ(Member(1)->transform()->position().z, 0);   // slot 1: centre line
    EXPECT_FLOAT_EQ(Member(1)->transform()->position().x, -3);  // x is left to the drift
    EXPECT_FLOAT_EQ(Member(2)->transform()->position().z, -1);
    // Slot 1 is 1.5 behind the leader, and noise can push it further back but not forward, hence
    // an upper bound instead of an exact value.
    EXPECT_LE(Member(1)->_initialPosition.x, -1.5f + 1e-4f);
}

}  // namespace
}  // namespace herd_test
