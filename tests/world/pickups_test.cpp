// The pickups acting on a real herd and level manager: fruits, power-ups and the cake, loose
// fruits, the magnet, coins, flags, colour balls and gems.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "run/game_manager.h"
#include "tests/support/physics_helpers.h"
#include "tests/world/world_fixture.h"
#include "world/collect_item.h"
#include "world/flag_item.h"
#include "world/gem_script.h"
#include "world/loose_fruit.h"
#include "world/magnetic_item.h"
#include "world/match_object.h"
#include "world/power_ups.h"

using namespace engine;

namespace world_test {
namespace {

// Takes the place of the sound controller and notes each call by name instead of playing it. A gem
// sound's index is added to its name, so index 2 is counted as "PlayGemSounds2".
class PickupSFX : public SFXControll {
public:
    void PlayExtraJump(float) override { calls.push_back("PlayExtraJump"); }
    void PlayInvulnerability(float) override { calls.push_back("PlayInvulnerability"); }
    void PlayCake() override { calls.push_back("PlayCake"); }
    void PlayCoins() override { calls.push_back("PlayCoins"); }
    void PlayColorBallSounds() override { calls.push_back("PlayColorBallSounds"); }
    void PlayGemSounds(int index) override { calls.push_back("PlayGemSounds" + std::to_string(index)); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<std::string> calls;
};

class PickupTest : public WorldTest {
protected:
    void SetUp() override {
        MakeRun(3);
        Prepare();
    }
    // Kept apart from SetUp so that a test which builds its world in another order can call it
    // afterwards. The hub must exist by then, since the sound recorder is hung on it.
    void Prepare() {
        sounds = tw.Make("PickupSFX")->AddComponent<PickupSFX>();
        hub->_sfxControll = Ref<SFXControll>(sounds);
        // The order matters because the pickups choose their effect by position: the extra jump
        // shows the first, invulnerability the second and reshape the third. The cake and the flag
        // also show the first.
        for (const char* name : {"CollectJump", "CollectShield", "CollectReshape"})
            vfx->collectPowerUp.emplace_back(tw.world().CreateAssetObject(name));
        GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    }
    // A pickup object at x with a trigger sphere; T added after the collider.
    template <typename T>
    T* Pickup(const std::string& name, float x = 6, const std::string& tag = "") {
        GameObject* g = tw.Make(name);
        if (!tag.empty()) g->SetTag(tag);
        // The tests mostly hand a member's collider straight to OnTriggerEnter, so the pickup can
        // stand apart from the herd and no physics contact is needed.
        g->transform()->SetPosition(Vector3(x, 1, 0));
        auto* sphere = g->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        return g->AddComponent<T>();
    }
    Collider* ColliderOf(size_t i) { return Member(i)->GetComponent<Collider>(); }
    GameObject* MemberObject(size_t i) { return Member(i)->gameObject(); }
    Text* Label(const std::string& name) { return tw.Make(name)->AddComponent<Text>(); }
    // Compares whole names. Copies carry the suffix "(Clone)", so a search for one does not count
    // the asset it was made from.
    int CopiesOf(const std::string& name) {
        int n = 0;
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject()->name() == name) ++n;
        return n;
    }

    PickupSFX* sounds = nullptr;
};

// --- fruits ----------------------------------------------------------------------------------

TEST_F(PickupTest, AnyMemberHandsFruitsToTheLeaderAndThreeOfAColourGrowTheHerd) {
    Text* score = Label("matchScore");
    gui->matchScore = Ref<Text>(score);
    const size_t herd = HerdSize();
    const int before = hub->matchCounter;
    for (int i = 0; i < 3; ++i) {
        auto* fruit = Pickup<MatchObject>("Blueberry" + std::to_string(i), 6, "Blueberry");
        fruit->id = 0;
        tw.Step();
        // A member that is not the leader, and one tagged "Invulnerability", touch it.
        if (i == 2) MemberObject(1)->SetTag("Invulnerability");
        // The index runs 1, 2, 1, so the leader never touches a fruit. In the last round member 1
        // carries the tag.
        fruit->OnTriggerEnter(ColliderOf(1 + (i % 2)));
        EXPECT_FALSE(fruit->gameObject()->activeSelf()) << i;
    }
    // The new member is not expected at once; half a second is allowed for the herd to grow by
    // one.
    tw.RunFor(0.5);
    EXPECT_EQ(HerdSize(), herd + 1);
    EXPECT_EQ(gui->matches, (std::vector<std::string>{"Blueberry", "Blueberry", "Blueberry"}));
    EXPECT_GE(hub->matchCounter, before + 3);
    EXPECT_EQ(score->text(), std::to_string(hub->matchCounter) + " Matches");

    // A fruit touched by something that is not a member stays.
    auto* fruit = Pickup<MatchObject>("Orange", 6, "Orange");
    // A plain box that belongs to no member, used to show that the fruit checks who touches it.
    BoxCollider* plank = engine::testing::MakeBox(tw, "Plank", Vector3(6, 1, 0), Vector3::one());
    const int counter = hub->matchCounter;
    fruit->OnTriggerEnter(plank);
    EXPECT_TRUE(fruit->gameObject()->activeSelf());
    EXPECT_EQ(hub->matchCounter, counter);
}

TEST_F(PickupTest, EachFruitAddsTheHubsMatcherValueWhateverItsColour) {
    // Three fruits at a value of 2 each must add 6, although their ids differ.
    hub->collectMatcherValue = 2;
    const int before = hub->matchCounter;
    for (int id : {0, 1, 2}) {
        auto* fruit = Pickup<MatchObject>("Fruit" + std::to_string(id));
        fruit->id = id;
        fruit->OnTriggerEnter(ColliderOf(0));
    }
    EXPECT_EQ(hub->matchCounter, before + 6);
}

// An invulnerable member smashes what it touches, never a pickup: whichever contact comes first
// (a pickup made before the herd is seen first, one made after it second), a pooled fruit handed
// out again is taken.
class SmashOrderTest : public PickupTest, public ::testing::WithParamInterface<bool> {
protected:
    // Left empty on purpose: the base version would make the herd straight away, while here the
    // test body has to decide whether herd or fruit comes first.
    void SetUp() override {}
};

TEST_P(SmashOrderTest, AnInvulnerableMemberTakesAPooledFruitWhicheverContactComesFirst) {
    const bool fruitFirst = GetParam();
    auto makePool = [this] {
        GameObject* t = Template("Blueberry", 0.6f, false);
        t->SetTag("Blueberry");
        t->AddComponent<MatchObject>()->id = 0;
        return SimplePool("FruitPool", {t}, 2);
    };
    SimpleObjectPooler* pool = nullptr;
    // The world is put together piece by piece in this branch, so that the pool exists before the
    // level manager and its herd of two. The other branch makes the herd first and the pool after
    // it.
    if (fruitFirst) {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        pool = makePool();
        MakeLevelManager(2);
        Settle();
    } else {
        MakeRun(2);
        pool = makePool();
    }
    Prepare();
    lm->invulnerability = true;
    const int before = hub->matchCounter;
    for (int round = 0; round < 2; ++round) {
        GameObject* fruit = pool->GetPooledGameObject();
        ASSERT_NE(fruit, nullptr);
        // Without its own speed the fruit stays on the member during the physics steps.
        fruit->GetComponent<MovingObject>()->Speed = 0;
        fruit->SetActive(true);
        // Placed right on the leader, so that the contact comes from the physics and its order is
        // the real one, unlike in the tests that call OnTriggerEnter themselves.
        fruit->transform()->SetPosition(MemberObject(0)->transform()->position());
        engine::testing::StepPhysics(tw, 3);
        EXPECT_FALSE(fruit->activeSelf()) << round;
        // A smashed fruit would be inactive as well, so the check above cannot tell the two apart.
        // The counter can: it goes up by one in each round when the fruit is taken.
        EXPECT_EQ(hub->matchCounter, before + round + 1) << "round " << round << ": smashed, not taken";
    }
    EXPECT_EQ(gui->matches.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Orders, SmashOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FruitBeforeHerd" : "FruitAfterHerd"; });

TEST_F(PickupTest, ALooseFruitTurnsDownAfterATenthAndIsGoneASecondLater) {
    GameObject* g = tw.Make("Loose");
    auto* mover = g->AddComponent<MovingObject>();
    mover->Speed = 10;
    g->AddComponent<LooseFruit>();
    // The turn is due at 0.1 s, so the direction is read just before it, at 0.09 s, and just after
    // it, at 0.12 s.
    tw.RunFor(0.09);
    EXPECT_EQ(mover->Direction, Vector3(-1, 0, 0));
    tw.RunFor(0.03);
    EXPECT_EQ(mover->Direction, Vector3(-1, -1, 0));
    Ref<GameObject> alive(g);
    // The fruit lives for 1 s after the turn, about 1.1 s in all. It must still exist at 1.07 s
    // and be gone at 1.17 s.
    tw.RunFor(0.95);
    EXPECT_TRUE(alive);
    tw.RunFor(0.1);
    EXPECT_FALSE(alive);
}

TEST_F(PickupTest, AMagnetDrawsItsPickupToTheMemberThatStartedItUntilDisabled) {
    GameObject* pickup = tw.Make("Pickup");
    pickup->transform()->SetPosition(Vector3(8, 1, 0));
    // The magnet sits on a child, but it is the parent that has to fly, so the distances below are
    // measured from the pickup.
    GameObject* child = tw.Make("magnet", pickup);
    auto* magnet = child->AddComponent<MagneticItem>();
    // With this off, the leader alone can start the flight; member 1 is tried first to show that
    // it is refused.
    magnet->allowCaptureByMinions = false;
    tw.Step();
    magnet->OnTriggerEnter(ColliderOf(1));  // not the leader
    EXPECT_FALSE(magnet->followPlayer);
    magnet->OnTriggerEnter(ColliderOf(0));
    ASSERT_TRUE(magnet->followPlayer);
    const float start =
        Vector3::Distance(pickup->transform()->position(), MemberObject(0)->transform()->position());
    // One step of 0.1 s at 20 units per second covers 2 units. The pickup starts about 8 away, so
    // it cannot arrive within this step and cut the measured distance short.
    tw.Step(0.1f);
    const float after =
        Vector3::Distance(pickup->transform()->position(), MemberObject(0)->transform()->position());
    EXPECT_NEAR(start - after, 2.0f, 0.05f);  // 20 units per second
    tw.RunFor(1);
    EXPECT_LT(Vector3::Distance(pickup->transform()->position(), MemberObject(0)->transform()->position()),
              0.05f);

    // Disabled: the flight ends and the pickup is back where it was.
    pickup->SetActive(false);
    // Checked without a step in between, so the flag and the position must both be reset while the
    // object is being disabled. A pooled pickup thus starts from its own place.
    EXPECT_FALSE(magnet->followPlayer);
    EXPECT_EQ(pickup->transform()->localPosition(), Vector3(8, 1, 0));
}

// --- power-ups and the cake ------------------------------------------------------------------

TEST_F(PickupTest, PowerUpsActForTheirTimeAndTheExtraJumpsMarkTheirEnd) {
    auto* jumps = Pickup<Pow_01>("i_POW_ExtraJump");
    // A follower may take this pickup; it does not have to be the leader.
    jumps->OnTriggerEnter(ColliderOf(1));
    EXPECT_FALSE(jumps->gameObject()->activeSelf());
    EXPECT_TRUE(lm->jumpPOW);
    EXPECT_EQ(sounds->Count("PlayExtraJump"), 1);
    EXPECT_EQ(CopiesOf("CollectJump(Clone)"), 1);
    // Outlasts the default time of the extra jumps, which this test does not set. Their end is
    // marked by comeFromExtraJump, so other code can tell it from never having had them.
    tw.RunFor(4.1);
    EXPECT_FALSE(lm->jumpPOW);
    EXPECT_TRUE(lm->comeFromExtraJump);

    auto* shield = Pickup<Pow_02>("U_POW_Invulnerability");
    shield->OnTriggerEnter(ColliderOf(0));
    EXPECT_TRUE(lm->invulnerability);
    EXPECT_EQ(sounds->Count("PlayInvulnerability"), 1);
    EXPECT_EQ(CopiesOf("CollectShield(Clone)"), 1);
    tw.RunFor(4.6);
    EXPECT_FALSE(lm->invulnerability);

    // Read before the pickup acts, because the modifier is a factor on the current spacing and the
    // end of the effect must bring back this very value.
    const float spacing = lm->DistanceBetweenCharacters;
    auto* reshape = Pickup<Pow_03>("PUP_Reshape");
    reshape->swarmShapeModifier = 0.5f;
    reshape->OnTriggerEnter(ColliderOf(0));
    EXPECT_FLOAT_EQ(lm->DistanceBetweenCharacters, spacing * 0.5f);
    EXPECT_EQ(CopiesOf("CollectReshape(Clone)"), 1);
    tw.RunFor(4.1);
    EXPECT_FLOAT_EQ(lm->DistanceBetweenCharacters, spacing);
}

TEST_F(PickupTest, AnInvulnerableTaggedMemberTakesTheCakeButPassesThroughTimedPowerUps) {
    MemberObject(1)->SetTag("Invulnerability");
    auto* jumps = Pickup<Pow_01>("i_POW_ExtraJump");
    auto* shield = Pickup<Pow_02>("U_POW_Invulnerability");
    auto* reshape = Pickup<Pow_03>("PUP_Reshape");
    // The three timed pickups share a base class, so one loop can offer each of them to the tagged
    // member. All must stay in place and leave the level manager's flags unset.
    for (PowerUpPickup* p : std::initializer_list<PowerUpPickup*>{jumps, shield, reshape}) {
        p->OnTriggerEnter(ColliderOf(1));
        EXPECT_TRUE(p->gameObject()->activeSelf());
    }
    EXPECT_FALSE(lm->jumpPOW);
    EXPECT_FALSE(lm->invulnerability);

    auto* cake = Pickup<CakePow>("T_POW_Comelon");
    cake->amountCharacters = 2;
    // The two new members come after this delay of 1 s, so the herd is counted at 1.5 s, while the
    // cake itself goes at once.
    cake->delay = 1;
    const size_t herd = HerdSize();
    cake->OnTriggerEnter(ColliderOf(1));
    EXPECT_FALSE(cake->gameObject()->activeSelf());
    EXPECT_EQ(sounds->Count("PlayCake"), 1);
    EXPECT_EQ(CopiesOf("CollectJump(Clone)"), 1);
    tw.RunFor(1.5);
    EXPECT_EQ(HerdSize(), herd + 2);
}

TEST_F(PickupTest, WithTheMusicMutedTheExtraJumpAndInvulnerabilityPickupsAreSilent) {
    // Muting silences the sound but must not stop the effect, so both flags are still expected to
    // be set below.
    PlayerPrefs::SetInt("muteSong", 1);
    Pickup<Pow_01>("i_POW_ExtraJump")->OnTriggerEnter(ColliderOf(0));
    Pickup<Pow_02>("U_POW_Invulnerability")->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(sounds->Count("PlayExtraJump"), 0);
    EXPECT_EQ(sounds->Count("PlayInvulnerability"), 0);
    EXPECT_TRUE(lm->jumpPOW);
    EXPECT_TRUE(lm->invulnerability);
}

// --- coins, flags, colour balls --------------------------------------------------------------

TEST_F(PickupTest, ACoinCountsOnceForTheRunAndTheWeekAndAMagnetCountsWithoutTakingIt) {
    Text* counter = Label("coinCounter");
    gui->coinCounter = Ref<Text>(counter);
    auto* coin = Pickup<CollectItem>("g_coin");
    BoxCollider* magnet = engine::testing::MakeBox(tw, "magnet", Vector3(6, 1, 0), Vector3::one(), 0, true);
    // A collider named "magnet" counts the coin but leaves it there, so the leader's touch counts
    // it a second time and then takes it. That gives 2 coins and 2 sounds from one object.
    coin->OnTriggerEnter(magnet);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_EQ(lm->currentCoins, 1);
    coin->OnTriggerEnter(ColliderOf(0));
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(lm->currentCoins, 2);
    EXPECT_EQ(counter->text(), "2");
    // The stored count goes up together with the run's own count, without waiting for the end of
    // the run.
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessCoins", 0), 2);
    EXPECT_EQ(sounds->Count("PlayCoins"), 2);

    // A power item counts nothing but goes; in the tutorial the week's coins stay.
    auto* power = Pickup<CollectItem>("power");
    power->itemType = ItemType::power;
    power->OnTriggerEnter(ColliderOf(0));
    EXPECT_FALSE(power->gameObject()->activeSelf());
    EXPECT_EQ(lm->currentCoins, 2);
    // From here on the run's count and its label still go up, to 3, while the stored count has to
    // stay at 2.
    lm->isTutorial = true;
    Pickup<CollectItem>("g_coin")->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(lm->currentCoins, 3);
    EXPECT_EQ(counter->text(), "3");
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessCoins", 0), 2);
}

TEST_F(PickupTest, FlagsAndColourBallsCountTheWeeksFlagsAndRunAtTheRunSpeed) {
    Text* orbs = Label("orbesAmountText");
    gui->orbesAmountText = Ref<Text>(orbs);
    auto* flag = Pickup<FlagItem>("Flag");
    // The script drives a mover through this reference, so it is linked before the first step.
    flag->speed = Ref<MovingObject>(flag->gameObject()->AddComponent<MovingObject>());
    auto* ball = Pickup<ColorBallScript>("ColorBall");
    ball->speed = Ref<MovingObject>(ball->gameObject()->AddComponent<MovingObject>());
    // The run's speed is copied again on later steps, not just at the start: after the change to
    // 20 the flag must follow from 14 to 20.
    lm->Speed = 14;
    tw.Step();
    EXPECT_NEAR(flag->transform()->eulerAngles().y, 270, 1e-3);
    EXPECT_NEAR(ball->transform()->eulerAngles().y, 320, 1e-3);
    EXPECT_EQ(flag->speed->Speed, 14);
    EXPECT_EQ(ball->speed->Speed, 14);
    lm->Speed = 20;
    tw.Step();
    EXPECT_EQ(flag->speed->Speed, 20);

    // Any member may take a flag, whereas the ball further down refuses member 1 and waits for the
    // leader.
    flag->OnTriggerEnter(ColliderOf(2));
    EXPECT_FALSE(flag->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessFlags", 0), 1);
    EXPECT_EQ(sounds->Count("PlayGemSounds2"), 1);
    EXPECT_EQ(CopiesOf("CollectJump(Clone)"), 1);

    ball->OnTriggerEnter(ColliderOf(1));  // only the leader takes a ball
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    lm->endless = true;
    ball->OnTriggerEnter(ColliderOf(0));
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    // Flags and balls add to the same stored count: the flag made it 1 and the ball makes it 2,
    // which is also what the label shows. Balls have a second count of their own for the run.
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessFlags", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ColorBallsThisRun", 0), 1);
    EXPECT_EQ(orbs->text(), "X 2");
    EXPECT_EQ(sounds->Count("PlayColorBallSounds"), 1);

    // In the tutorial neither counts the week nor refreshes the label.
    lm->isTutorial = true;
    auto* tutorialBall = Pickup<ColorBallScript>("ColorBall2");
    // The ball's count for the run still goes from 1 to 2 in the tutorial; the shared count and
    // the label do not move.
    tutorialBall->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessFlags", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ColorBallsThisRun", 0), 2);
    EXPECT_EQ(orbs->text(), "X 2");
}

// --- gems ------------------------------------------------------------------------------------

class GemTest : public PickupTest {
protected:
    // Builds the gem while inactive, because its kind is read when it wakes and the three flags
    // must be set by then. With none of them set, the script picks a kind itself.
    GemScript* Gem(const std::string& name, bool gem1, bool gem2, bool final, float x = 6) {
        GameObject* g = tw.Make(name);
        g->SetActive(false);
        g->transform()->SetPosition(Vector3(x, 1, 0));
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The gem scales itself by 30, so this box ends up 0.9 units wide in the world.
        box->size = Vector3(0.03f, 0.03f, 0.03f);
        // Added before the script, which takes this child as its gemModel.
        tw.Make("Crystal", g);
        auto* gem = g->AddComponent<GemScript>();
        gem->InLevelGem1 = gem1;
        gem->InLevelGem2 = gem2;
        gem->FinalGem = final;
        g->SetActive(true);
        return gem;
    }
    void ProvideStandIn() {
        lm->prefabsForSpawner.clear();
        for (int i = 0; i < 13; ++i)
            lm->prefabsForSpawner.emplace_back(
                tw.world().CreateAssetObject(i == 12 ? "Flag" : "T" + std::to_string(i)));
    }
};

TEST_F(GemTest, AGemIsMadeUprightAtScaleThirtyAndWithoutAKindBecomesInLevelGemOne) {
    GemScript* gem = Gem("Gem", false, false, false);
    EXPECT_TRUE(gem->InLevelGem1);
    EXPECT_EQ(gem->transform()->localScale(), Vector3(30, 30, 30));
    ASSERT_TRUE(gem->gemModel);
    EXPECT_EQ(gem->gemModel->name(), "Crystal");
    hub->currentLevel = 7;
    // The number in the key is not the gem's own: the final gem is stored under 1, in-level gem 1
    // under 2 and in-level gem 2 under 3.
    EXPECT_EQ(gem->SavedKey(7), "Level 7Gem 2");
    gem->InLevelGem1 = false;
    gem->FinalGem = true;
    EXPECT_EQ(gem->SavedKey(7), "Level 7Gem 1");
}

TEST_F(GemTest, WonGemsAreHiddenOrReplacedByTheirLevelWeekAndMode) {
    ProvideStandIn();
    struct Case {
        const char* what;
        int level, maxLevel, week;
        bool endless;
        // Won keys: final, gem 1, gem 2.
        bool won[3];
        // Expected per gem (final, gem 1, gem 2): shown; and how many stand-ins.
        bool shown[3];
        int standIns;
    };
    const Case cases[] = {
        {"first play of the highest level", 5, 5, 1, false, {true, true, true}, {true, true, true}, 0},
        {"replay, gem 1 won", 3, 5, 1, false, {false, true, false}, {true, false, true}, 0},
        {"replay in a flag week", 3, 5, 8, false, {true, false, true}, {false, true, false}, 2},
        {"endless, any week", 5, 5, 1, true, {false, false, false}, {false, false, false}, 3},
        {"endless replay in a flag week: one stand-in each",
         3,
         5,
         8,
         true,
         {true, false, false},
         {false, false, false},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->currentLevel = c.level;
        hub->maxLevel = c.maxLevel;
        lm->endless = c.endless;
        PlayerPrefs::SetInt("weekOfYearPP", c.week);
        const std::string level = "Level " + std::to_string(c.level);
        // The won flags are listed as final, gem 1, gem 2, which matches the key numbers 1, 2 and
        // 3 in that order. All three are written for each case, so nothing carries over from the
        // one before.
        PlayerPrefs::SetInt(level + "Gem 1", c.won[0]);
        PlayerPrefs::SetInt(level + "Gem 2", c.won[1]);
        PlayerPrefs::SetInt(level + "Gem 3", c.won[2]);
        const int before = CopiesOf("Flag(Clone)");
        GemScript* gems[3] = {Gem("Final", false, false, true), Gem("One", true, false, false),
                              Gem("Two", false, true, false)};
        // The choice between showing, hiding and replacing is made by this step, after the level,
        // week, mode and won keys are in place.
        tw.Step();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(gems[k]->gameObject()->activeSelf(), c.shown[k]) << k;
        EXPECT_EQ(CopiesOf("Flag(Clone)") - before, c.standIns);
        for (GemScript* g : gems) Destroy(g->gameObject());
        tw.Step();
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(GemTest, ATakenGemIsNotedOnceAndFliesToItsSlotAtAFixedStepPerFrame) {
    // Playing the highest level keeps both gems in place, whatever has been won before.
    hub->currentLevel = hub->maxLevel = 2;
    gui->UIGameCrystals.clear();
    for (int i = 0; i < 3; ++i)
        gui->UIGameCrystals.emplace_back(tw.Make("Crystal" + std::to_string(i))->AddComponent<Image>());
    // In-level gem 1 flies to slot 1, so that slot alone is moved to a place that can be told from
    // the others.
    gui->UIGameCrystals[1]->transform()->SetPosition(Vector3(20, 10, 0));
    GemScript* gem = Gem("Gem", true, false, false);
    GemScript* finalGem = Gem("Final", false, false, true);
    tw.Step();
    gem->OnTriggerEnter(ColliderOf(1));
    EXPECT_TRUE(gem->gotted);
    EXPECT_TRUE(lm->gotGem1);
    EXPECT_FALSE(lm->gotGem2);
    EXPECT_EQ(gui->gem1.get(), gem->gameObject());
    // With the collider off the physics cannot report the gem again. The direct call below goes
    // round that and shows that the gem also refuses a second taking by itself.
    EXPECT_FALSE(gem->GetComponent<BoxCollider>()->enabled());
    // The gem now belongs to the interface, and its model has to change layer along with it, not
    // just the object on top.
    EXPECT_EQ(gem->transform()->parent(), gui->transform());
    EXPECT_EQ(gem->gameObject()->layer(), 5);
    EXPECT_EQ(gem->gemModel->layer(), 5);
    EXPECT_EQ(sounds->Count("PlayGemSounds2"), 1);
    ASSERT_FALSE(gui->corners.empty());
    EXPECT_EQ(gui->corners.back().second, 5);
    // Taken once.
    gem->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(sounds->Count("PlayGemSounds2"), 1);

    // The gem stops a little short of the slot's own position, at (19.46, 9.46, 0).
    const Vector3 target = Vector3(20, 10, 0) - Vector3(0.54f, 0.54f, 0);
    const float start = Vector3::Distance(gem->transform()->position(), target);
    // Counts frames instead of seconds: ten frames must bring the gem ten times kFlightStep
    // closer, however long a frame lasts.
    tw.StepFrames(10);
    EXPECT_NEAR(start - Vector3::Distance(gem->transform()->position(), target), 10 * GemScript::kFlightStep,
                1e-3);
    // Ample time to arrive. A gem that stepped past its target would not come to rest within a
    // thousandth of it.
    tw.RunFor(60);
    EXPECT_LT(Vector3::Distance(gem->transform()->position(), target), 1e-3);

    // The final gem sets no run flag.
    finalGem->OnTriggerEnter(ColliderOf(0));
    // The final gem goes into the third place of the interface, and gotGem2 has to stay unset.
    EXPECT_EQ(gui->gem3.get(), finalGem->gameObject());
    EXPECT_FALSE(lm->gotGem2);

    // A taken gem hidden during the run comes back; once the level is won and its window shows,
    // the gems go.
    gem->gameObject()->SetActive(false);
    tw.Step();
    EXPECT_TRUE(gem->gameObject()->activeSelf());
    lm->finishGame = true;
    // Set together with finishGame before the next frames. The gem that was brought back a moment
    // ago must now stay hidden, and the final gem with it.
    gui->windowScore = Ref<GameObject>(tw.Make("windowScore"));
    tw.StepFrames(2);
    EXPECT_FALSE(gem->gameObject()->activeSelf());
    EXPECT_FALSE(finalGem->gameObject()->activeSelf());
}

}  // namespace
}  // namespace world_test
