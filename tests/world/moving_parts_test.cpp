// Moving parts, switches and gates on a real herd: loop timings, reuse from a pool, the
// platform activator, switch rules and timings, and riders carried by a moving platform.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "run/game_manager.h"
#include "tests/support/physics_helpers.h"
#include "tests/world/world_fixture.h"
#include "world/moving_parts.h"
#include "world/switches.h"

using namespace engine;

namespace world_test {
namespace {

// Starts each test with a herd of three and the game in progress. Members are reached by index: in
// the trigger tests index 0 acts as the leader, 1 and 2 as followers.
class MovingPartsTest : public WorldTest {
protected:
    void SetUp() override {
        MakeRun(3);
        GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    }
    Collider* ColliderOf(size_t i) { return Member(i)->GetComponent<Collider>(); }
    GameObject* MemberObject(size_t i) { return Member(i)->gameObject(); }
    // The position is local, so under a parent it is an offset from that parent, and without one
    // it is the world position.
    GameObject* At(const std::string& name, const Vector3& p, GameObject* parent = nullptr) {
        GameObject* g = tw.Make(name, parent);
        g->transform()->SetLocalPosition(p);
        return g;
    }
};

// --- 2.123 -----------------------------------------------------------------------------------

TEST_F(MovingPartsTest, AHoverLoopsOnEitherAxisAndDisablingPutsItBackAndEndsTheLoop) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "x" : "y");
        GameObject* g = At("Hover", Vector3(1, 2, 3));
        // Kept inactive while the fields are filled in, since the loop starts on activation and
        // would otherwise begin with default values.
        g->SetActive(false);
        auto* hover = g->AddComponent<LevitationController>();
        hover->Levitation = true;
        hover->height = 1;
        hover->translationTimeMe = 0.5f;
        hover->waitTimeBeforeChangeDirectiont = 0.5f;
        hover->horizontal = horizontal;
        g->SetActive(true);
        auto axis = [&] {
            return horizontal ? g->transform()->localPosition().x : g->transform()->localPosition().y;
        };
        const float start = axis();
        // With a 0.5 s move and a 0.5 s wait, the object rises until 0.5 s, rests until 1.0 s and
        // is down again at 1.5 s. The readings at 0.6 s and 1.6 s therefore fall inside the two
        // rests.
        tw.RunFor(0.6);
        EXPECT_NEAR(axis(), start + 1, 1e-3);
        tw.RunFor(1.0);
        EXPECT_NEAR(axis(), start, 0.05);  // on its way down by then
        // No step follows before the checks, so both the reset of the position and the end of the
        // loop must happen within the disable call itself.
        hover->SetEnabled(false);
        EXPECT_EQ(g->transform()->localPosition(), Vector3(1, 2, 3));
        EXPECT_FALSE(hover->coroutineEnable);
        // Enabled again soon after: one loop, not two.
        hover->SetEnabled(true);
        // The readings at 0.65 s and 0.95 s both lie in the rest at the top, which lasts from 0.5
        // s to 1.0 s. A loop left over from before the disable would be out of step and would move
        // the object between them.
        tw.RunFor(0.65);
        EXPECT_NEAR(axis(), start + 1, 1e-3);
        tw.RunFor(0.3);
        EXPECT_NEAR(axis(), start + 1, 1e-3);  // resting, not pushed by a second loop
    }
    // A hover of height 0 stays where it is.
    GameObject* still = At("Still", Vector3(0, 1, 0));
    still->SetActive(false);
    // The height is not assigned here, so this case depends on its default being 0. The loop still
    // runs, as coroutineEnable shows, but has nowhere to go.
    auto* hover = still->AddComponent<LevitationController>();
    hover->Levitation = true;
    still->SetActive(true);
    tw.RunFor(3);
    EXPECT_EQ(still->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(hover->coroutineEnable);
}

TEST_F(MovingPartsTest, TheGloveHitsEveryTwoAndAHalfSecondsAlsoAfterItsPoolHandsItOutAgain) {
    GameObject* root = At("ZR_Hazzard_Punch", Vector3(0, 0, 0));
    GameObject* arm = At("Arm", Vector3::zero(), root);
    // The glove starts away from its rest position so that the reset to zero on the first step can
    // be seen.
    GameObject* glove = At("Punch", Vector3(0, 0, 7), arm);
    GameObject* strech = At("strech", Vector3::zero(), arm);
    auto* punch = root->AddComponent<PunchController>();
    punch->punch = Ref<GameObject>(glove);
    punch->strech = Ref<GameObject>(strech);
    tw.Step();
    EXPECT_EQ(glove->layer(), 19);
    EXPECT_EQ(glove->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(strech->transform()->localScale(), Vector3(100, 100, 200));
    auto out = [&] { return glove->transform()->localPosition().z; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The readings come about 1.45, 1.75 and 2.75 s into the loop: still at rest, fully out at
        // 3.5 with the strech part grown from 200 to 1200 in z, and back at 0.
        tw.RunFor(1.45);
        EXPECT_NEAR(out(), 0, 1e-3);
        tw.RunFor(0.3);
        EXPECT_NEAR(out(), 3.5f, 1e-3);
        EXPECT_NEAR(strech->transform()->localScale().z, 1200, 1e-2);
        tw.RunFor(1.0);
        EXPECT_NEAR(out(), 0, 1e-3);
        // Into the pool and out again: the loop starts over.
        root->SetActive(false);
        // The pause is longer than one period of 2.5 s. Round two expects the same readings as
        // round one, which holds if the loop starts from its beginning and fails if it resumes or
        // kept counting while inactive.
        tw.RunFor(3);
        root->SetActive(true);
    }
}

TEST_F(MovingPartsTest, SpikesRiseSinkAndRiseAndACeilingSpikePuffsBelowThem) {
    auto make = [&](const std::string& name, float zAngle) {
        GameObject* g = At(name, Vector3(4, 0, 0));
        // A turn of 180 degrees about z makes the object a ceiling spike; its dust must then
        // appear on the other side.
        g->transform()->SetEulerAngles(Vector3(0, 0, zAngle));
        GameObject* part = At("Spikes", Vector3::zero(), g);
        auto* spikes = g->AddComponent<SpikesController>();
        spikes->spikes = Ref<GameObject>(part);
        return spikes;
    };
    // The dust has to be in place before the first step, because the first move already makes a
    // copy of it.
    vfx->spikesDust = Ref<GameObject>(tw.world().CreateAssetObject("Dust"));
    SpikesController* floor = make("Floor", 0);
    SpikesController* ceiling = make("Ceiling", 180);
    tw.Step();
    // The first move puffs its dust at once, 1 above the spikes, or 1 below them on a ceiling.
    auto dustOffset = [](SpikesController* s) {
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject()->name() == "Dust(Clone)" && t->parent() == s->spikes->transform())
                return t->position().y - s->spikes->transform()->position().y;
        // Zero means that no dust was found under these spikes, and it fails the check for 1 as
        // well as the one for -1.
        return 0.0f;
    };
    EXPECT_NEAR(dustOffset(floor), 1, 1e-3);
    EXPECT_NEAR(dustOffset(ceiling), -1, 1e-3);
    EXPECT_EQ(floor->transform()->localScale(), Vector3(1.5f, 1.5f, 2));
    // Rising and sinking change the y scale of the part, not its position: 1.5 is up and 0.3 is
    // sunk. The readings at about 0.6, 4.6 and 8.6 s find it up, down and up again.
    auto height = [](SpikesController* s) { return s->spikes->transform()->localScale().y; };
    tw.RunFor(0.6);
    EXPECT_NEAR(height(floor), 1.5f, 1e-3);
    EXPECT_FALSE(floor->spikesDown);
    tw.RunFor(4);
    EXPECT_NEAR(height(floor), 0.3f, 1e-3);
    tw.RunFor(4);
    EXPECT_NEAR(height(floor), 1.5f, 1e-3);
}

TEST_F(MovingPartsTest, ShortWaitsCutASlideShortAndTheSlideFollowsItsParent) {
    GameObject* platform = At("Platform", Vector3(10, 0, 0));
    GameObject* g = At("Slide", Vector3::zero(), platform);
    auto* slide = g->AddComponent<moveSideToside>();
    slide->distance = 2;
    slide->translationTime = 1;
    // The wait is half the slide time, so the direction changes while the slide is still under
    // way. From a platform at x 10 with distance 2 the far end would be 8, and after 1 s the
    // object must still be above 8.05.
    slide->waitBeforeChangeDirection = 0.5f;
    tw.Step();
    tw.RunFor(1.0);
    // Turned back before it reached parent x - 2.
    EXPECT_GT(g->transform()->position().x, 8.05f);
    platform->transform()->SetPosition(Vector3(20, 0, 0));
    tw.RunFor(2.0);
    // The ends of the slide follow the parent's current position. With the platform now at 20 the
    // object has to lie between 17.5 and 22.5; ends remembered from the start would draw it back
    // towards 10.
    EXPECT_NEAR(g->transform()->position().x, 20, 2.5f);
}

TEST_F(MovingPartsTest, GroundPointsBulletsAndTheCirclingPlatform) {
    auto* ground = At("Ground", Vector3::zero())->AddComponent<PlatformObjetsSpawner>();
    // An empty list gives null instead of failing, so callers have to check the result.
    EXPECT_EQ(ground->GetRandHelper(), nullptr);
    GameObject* a = At("A", Vector3::zero(), ground->gameObject());
    GameObject* b = At("B", Vector3::zero(), ground->gameObject());
    ground->helpersForGround = {Ref<Transform>(a->transform())};
    EXPECT_EQ(ground->GetRandHelper(), a);
    ground->helpersForGround.emplace_back(b->transform());
    // With one entry that entry is returned. With two, the last stays out of the draw, so twenty
    // draws in a row must all give a.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ground->GetRandHelper(), a);

    GameObject* bullet = At("Bullet", Vector3(3, 9, 9));
    bullet->SetActive(false);
    auto* controller = bullet->AddComponent<BulletController>();
    // Equal limits take the chance out of the height, so activation must give exactly y 2. It also
    // sets z from 9 to 0 and leaves x at 3.
    controller->minHeight = controller->maxHeight = 2;
    bullet->SetActive(true);
    EXPECT_EQ(bullet->transform()->localPosition(), Vector3(3, 2, 0));

    // A quarter turn in 4.5 s; without a hover part among its children a backward wheel still turns.
    GameObject* wheel = At("Wheel", Vector3::zero());
    GameObject* centre = At("Centre", Vector3::zero(), wheel);
    GameObject* deck = At("Deck", Vector3(2, 0, 0), wheel);
    auto* around = wheel->AddComponent<PlatformsAround>();
    around->center = Ref<GameObject>(centre);
    around->isBackward = true;
    tw.RunFor(4.5);
    // A quarter turn in 4.5 s is 20 degrees per second. The deck goes from (2, 0) to x 0 with y at
    // 2 or -2; the absolute value leaves open which way the wheel turns.
    EXPECT_NEAR(deck->transform()->position().x, 0, 0.05f);
    EXPECT_NEAR(std::fabs(deck->transform()->position().y), 2, 0.05f);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// --- 2.124 -----------------------------------------------------------------------------------

class SwitchTest : public MovingPartsTest {
protected:
    // Builds a whole switch under one root: a button that goes from y 0.2 to 0.1 and a gate that
    // goes from y 0 to 4 with a tilt of 10 degrees. The Off and On children are never moved by the
    // tests; they mark the poses.
    void SetUp() override {
        MovingPartsTest::SetUp();
        GameObject* root = At("ZS_ButtonSwich", Vector3(6, 0, 0));
        // The root stays inactive until the references and timings are set, so the switch is first
        // enabled with a full setup.
        root->SetActive(false);
        button = At("Button", Vector3(0, 0.2f, 0), root);
        At("ButtonOff", Vector3(0, 0.2f, 0), root);
        At("ButtonOn", Vector3(0, 0.1f, 0), root);
        gate = At("Gate", Vector3(0, 0, 3), root);
        At("GateOff", Vector3(0, 0, 3), root);
        At("GateOn", Vector3(0, 4, 3), root)->transform()->SetLocalEulerAngles(Vector3(0, 0, 10));
        sw = root->AddComponent<Switch>();
        // Looks up children by name, so the names here must match those given above, and the
        // children must exist before this runs.
        auto find = [root](const char* n) { return Ref<Transform>(root->transform()->Find(n)); };
        sw->switch3dModel = find("Button");
        sw->switchPositionOff = find("ButtonOff");
        sw->switchPositionOn = find("ButtonOn");
        // The actuator lists run in parallel: entry 0 of the poses, times and delays belongs to
        // entry 0 of the models. Another actuator needs an entry in each of them.
        sw->actuators3dModel = {find("Gate")};
        sw->actuatorsPositionOff = {find("GateOff")};
        sw->actuatorsPositionOn = {find("GateOn")};
        sw->timeForActuatorsGoOffOn = {0.5f};
        sw->delayForActuatorsGoOffOn = {0};
        sw->timeForActuatorsGoOnOff = {0.5f};
        sw->delayForActuatorsGoOnOff = {2};
        root->SetActive(true);
        tw.Step();
    }
    float GateY() const { return gate->transform()->localPosition().y; }

    Switch* sw = nullptr;
    GameObject* button = nullptr;
    GameObject* gate = nullptr;
};

TEST_F(SwitchTest, OnlyTheLeaderOrAnInvulnerableMemberPressesAndTheHerdAndKeyMustSuffice) {
    sw->OnTriggerEnter(ColliderOf(1));  // tagged "Player", not the leader
    EXPECT_FALSE(sw->switchIsOn);
    EXPECT_EQ(sw->minionsOnSwitch, 0);

    sw->minionRequerimentForActivation = 4;
    // The leader stands for the whole herd, so the count goes to 3 even though the switch refuses
    // because 4 are required.
    sw->OnTriggerEnter(ColliderOf(0));
    EXPECT_FALSE(sw->switchIsOn);
    EXPECT_EQ(sw->minionsOnSwitch, 3);

    sw->minionRequerimentForActivation = 1;
    sw->needsKey = true;
    sw->OnTriggerEnter(ColliderOf(0));
    EXPECT_FALSE(sw->switchIsOn);
    lm->hasKey = true;
    // Member 2 is not the leader; its tag is what lets it press. With the key held and a
    // requirement of 1, nothing else blocks the switch.
    MemberObject(2)->SetTag("Invulnerability");
    sw->OnTriggerEnter(ColliderOf(2));
    EXPECT_TRUE(sw->switchIsOn);
}

TEST_F(SwitchTest, ActuatorsOpenAfterTheButtonAndCloseAfterTheirOwnOffDelay) {
    sw->OnTriggerEnter(ColliderOf(0));
    EXPECT_TRUE(sw->switchIsOn);  // set as the move starts
    tw.RunFor(0.3);
    EXPECT_NEAR(GateY(), 0, 1e-3);  // the button is still on its way
    // That makes 0.9 s since the press: 0.4 s for the button, then 0.5 s for the gate, which has
    // no delay when opening.
    tw.RunFor(0.6);
    EXPECT_NEAR(button->transform()->localPosition().y, 0.1f, 1e-3);
    EXPECT_NEAR(GateY(), 4, 1e-3);
    EXPECT_NEAR(gate->transform()->localEulerAngles().z, 10, 1e-2);

    sw->onSwitchOff();
    EXPECT_FALSE(sw->switchIsOn);
    tw.RunFor(0.4 + 1.9);  // the button's move, then most of the 2 s delay
    EXPECT_NEAR(GateY(), 4, 1e-3);
    // Closing takes 0.4 s for the button, 2 s of delay and 0.5 s for the gate, 2.9 s in total. At
    // 2.3 s the gate must still be fully open and at 3.0 s it must be shut.
    tw.RunFor(0.7);
    EXPECT_NEAR(GateY(), 0, 1e-3);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(SwitchTest, AutomaticOffRunsAfterItsWaitButNeverWithAWaitOfZero) {
    sw->turnOffSwitchByWaitTime = true;
    sw->waitTimeAfterSwitchOnThenGoOff = 0;
    sw->OnTriggerEnter(ColliderOf(0));
    tw.RunFor(3);
    EXPECT_TRUE(sw->switchIsOn);

    sw->switchOff();
    // Three seconds outlast the 2.9 s closing, so the next press starts from a switch at rest.
    tw.RunFor(3);
    sw->waitTimeAfterSwitchOnThenGoOff = 1;
    sw->OnTriggerEnter(ColliderOf(0));
    // The wait counts from the press, not from the end of the button's move: the switch is still
    // on after 0.95 s and off after 1.05 s.
    tw.RunFor(0.95);
    EXPECT_TRUE(sw->switchIsOn);
    tw.RunFor(0.1);
    EXPECT_FALSE(sw->switchIsOn);
}

TEST_F(SwitchTest, TheLeaderLeavingRunsTheOffSequenceEvenIfTheSwitchNeverWentOn) {
    sw->turnOffSwitchOnExit = true;
    sw->minionRequerimentForActivation = 5;
    sw->OnTriggerEnter(ColliderOf(0));
    ASSERT_FALSE(sw->switchIsOn);
    EXPECT_EQ(sw->minionsOnSwitch, 3);
    // The refused press left the button in its off pose, so it is moved away by hand to make the
    // off sequence visible.
    button->transform()->SetLocalPosition(Vector3(0, 1, 0));
    sw->OnTriggerExit(ColliderOf(0));
    EXPECT_EQ(sw->minionsOnSwitch, 0);
    tw.RunFor(0.5);
    EXPECT_NEAR(button->transform()->localPosition().y, 0.2f, 1e-3);  // moved to its off pose
}

TEST_F(SwitchTest, ASwitchHandedOutAgainStartsUnpressedInItsOffPose) {
    sw->OnTriggerEnter(ColliderOf(0));
    tw.RunFor(1);
    ASSERT_NEAR(GateY(), 4, 1e-3);
    // No time passes between putting away and handing out, so the gate has to jump from 4 to 0 at
    // once instead of sliding shut.
    sw->gameObject()->SetActive(false);
    sw->gameObject()->SetActive(true);
    EXPECT_FALSE(sw->switchIsOn);
    EXPECT_NEAR(GateY(), 0, 1e-3);
    EXPECT_NEAR(button->transform()->localPosition().y, 0.2f, 1e-3);
}

// The button's completion starts the actuators: a switch destroyed, or whose gate is destroyed,
// while its button moves ends quietly.
TEST_F(SwitchTest, ASwitchOrItsGateDestroyedMidMoveEndsQuietly) {
    sw->OnTriggerEnter(ColliderOf(0));
    Destroy(gate);
    // Long enough for the button to arrive and start the actuators, whose gate no longer exists by
    // then.
    tw.RunFor(1);
    Ref<GameObject> root(sw->gameObject());
    // Sets the button moving again, so that the root is destroyed in the middle of a move.
    sw->switchOff();
    Destroy(root.get());
    tw.RunFor(3);
    EXPECT_FALSE(root);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(MovingPartsTest, ASlideGateLiftsOnceAndStartsOverWhenReused) {
    GameObject* plate = At("SlidePlate", Vector3(5, 0, 0));
    plate->SetActive(false);
    GameObject* gate = At("Gate", Vector3(8, 0, 0));
    auto* slide = plate->AddComponent<SlideGate>();
    slide->switchGate = Ref<GameObject>(gate);
    slide->timeMove = 1;
    plate->SetActive(true);
    tw.Step();
    // A member other than the leader is enough to press this plate.
    slide->OnTriggerEnter(ColliderOf(1));
    EXPECT_TRUE(slide->bandIfCheck);
    tw.RunFor(0.6);
    EXPECT_NEAR(plate->transform()->localPosition().y, -0.3f, 0.02f);
    tw.RunFor(0.3);
    // The plate goes down first. After 0.9 s the gate has not moved at all, and after 2.7 s it has
    // finished its lift to 10.
    EXPECT_EQ(gate->transform()->localPosition().y, 0);
    tw.RunFor(1.8);
    EXPECT_EQ(gate->transform()->localPosition().y, 10);
    slide->OnTriggerEnter(ColliderOf(0));
    tw.RunFor(3);
    EXPECT_EQ(gate->transform()->localPosition().y, 10);  // once

    // Pressed and put away before the lift: handed out again it is armed, its gate shut.
    plate->SetActive(false);
    plate->SetActive(true);
    EXPECT_FALSE(slide->bandIfCheck);
    EXPECT_EQ(gate->transform()->localPosition().y, 0);
    slide->OnTriggerEnter(ColliderOf(0));
    plate->SetActive(false);
    // Gives a lift left over from the last press time to run while the plate is inactive. The
    // single new press afterwards must still end at exactly 10.
    tw.RunFor(3);
    plate->SetActive(true);
    slide->OnTriggerEnter(ColliderOf(0));
    tw.RunFor(3);
    EXPECT_EQ(gate->transform()->localPosition().y, 10);
}

TEST_F(MovingPartsTest, TheActivatorHoldsAReusedPlatformsPartsUntilAMemberArrives) {
    GameObject* platform = At("Platform", Vector3(6, 0, 0));
    platform->SetActive(false);
    GameObject* hoverPart = At("Hover", Vector3(0, 1, 0), platform);
    auto* hover = hoverPart->AddComponent<LevitationController>();
    hover->Levitation = true;
    hover->height = 1;
    auto* turn = At("Turn", Vector3::zero(), platform)->AddComponent<rotatePingPong>();
    turn->endRotation = Vector3(0, 90, 0);
    auto* mover = platform->AddComponent<MovingObject>();
    mover->Speed = 10;
    auto* activator = platform->AddComponent<PlatformActivator>();
    activator->multipleProyectiles = true;
    activator->proyectilesList = {Ref<MovingObject>(mover),
                                  Ref<MovingObject>()};  // a missing entry is skipped
    // The first pass is a fresh platform and the second a reused one; both must start with their
    // parts held.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        platform->SetActive(true);
        EXPECT_EQ(platform->layer(), 19);
        EXPECT_FALSE(hover->enabled());
        EXPECT_FALSE(turn->enabled());
        EXPECT_FALSE(mover->enabled());
        // At speed 10 a mover left running would carry the platform far from x 6 within this
        // second.
        tw.RunFor(1);
        EXPECT_EQ(hoverPart->transform()->localPosition(), Vector3(0, 1, 0));
        EXPECT_EQ(platform->transform()->position(), Vector3(6, 0, 0));
        activator->OnTriggerEnter(ColliderOf(1));
        EXPECT_TRUE(hover->enabled());
        EXPECT_TRUE(turn->enabled());
        EXPECT_TRUE(mover->enabled());
        tw.RunFor(1.1);
        EXPECT_NE(hoverPart->transform()->localPosition(), Vector3(0, 1, 0));
        platform->SetActive(false);
        // The mover has carried the platform off, so it is put back by hand. The hover part needs
        // no such help, as disabling returns it to its starting place.
        platform->transform()->SetPosition(Vector3(6, 0, 0));
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(MovingPartsTest, ForceActiveSwitchesTheWholeGroupOn) {
    GameObject* group = At("Hazards", Vector3::zero());
    auto* mesh = group->AddComponent<MeshRenderer>();
    mesh->SetEnabled(false);
    auto* box = group->AddComponent<BoxCollider>();
    box->SetEnabled(false);
    GameObject* child = At("Saw", Vector3::zero(), group);
    GameObject* grandchild = At("Blade", Vector3::zero(), child);
    child->SetActive(false);
    grandchild->SetActive(false);
    auto* spawn = group->AddComponent<SpawnHazards>();
    spawn->ForceActive();
    // The three are the group, Saw and Blade, so objects that are inactive when the call is made
    // are collected too.
    EXPECT_EQ(spawn->childs.size(), 3u);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_TRUE(box->enabled());
    // Being active in the hierarchy needs Saw and Blade both switched on; turning on the direct
    // child alone would not be enough.
    EXPECT_TRUE(grandchild->activeInHierarchy());
}

// A deck lifted by its hover carries the herd standing on it.
TEST_F(MovingPartsTest, AHoveringDeckCarriesTheHerdUp) {
    // The box is 0.6 high and centred at -0.3, which puts its top at y 0.
    GameObject* deck = At("Deck", Vector3(0, -0.3f, 0));
    deck->SetLayer(LayerMask::NameToLayer("Ground"));
    deck->SetActive(false);
    auto* box = deck->AddComponent<BoxCollider>();
    box->size = Vector3(20, 0.6f, 20);
    auto* hover = deck->AddComponent<LevitationController>();
    hover->Levitation = true;
    hover->height = 2;
    hover->translationTimeMe = 1;
    hover->waitTimeBeforeChangeDirectiont = 2;
    const float before = MemberObject(0)->transform()->position().y;
    deck->SetActive(true);
    tw.RunFor(1.5);
    // The rise of 2 takes 1 s and the rest at the top 2 s, so at 1.5 s the deck is at its full
    // height. The limit of 1.5 leaves some slack for the members settling on it.
    EXPECT_GT(MemberObject(0)->transform()->position().y, before + 1.5f);
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// A deck of a circling platform, kept level by its own counter-spin, carries the herd up as it
// climbs its circle.
TEST_F(MovingPartsTest, ACirclingDeckStaysLevelAndCarriesTheHerdUp) {
    // The wheel's centre is offset by the deck's radius, so the deck starts at world x 0 with its
    // top at y 0.
    GameObject* wheel = At("Wheel", Vector3(-2.7f, -0.3f, 0));
    GameObject* centre = At("Centre", Vector3::zero(), wheel);
    GameObject* deck = At("Deck", Vector3(2.7f, 0, 0), wheel);
    deck->SetLayer(LayerMask::NameToLayer("Ground"));
    auto* box = deck->AddComponent<BoxCollider>();
    box->size = Vector3(20, 0.6f, 20);
    auto* level = deck->AddComponent<LevitationController>();
    level->rotation = true;
    // The wheel turns at 20 degrees per second, so a spin of -20 about z cancels it exactly.
    level->z = -20;
    level->worldRotation = true;
    auto* around = wheel->AddComponent<PlatformsAround>();
    around->center = Ref<GameObject>(centre);
    const float before = MemberObject(0)->transform()->position().y;
    tw.RunFor(1.5);
    // A y part above 0.999 allows a tilt of about 2.5 degrees. Without the counter-spin the deck
    // would have tilted by 30 degrees in 1.5 s.
    EXPECT_GT((deck->transform()->rotation() * Vector3::up()).y, 0.999f);
    // In 1.5 s the wheel turns 30 degrees, which lifts a deck at radius 2.7 by 2.7 * sin 30 =
    // 1.35, so a rise of more than 1 is within reach.
    EXPECT_GT(MemberObject(0)->transform()->position().y, before + 1.0f);
    EXPECT_TRUE(Member(0)->_grounded);
}

}  // namespace
}  // namespace world_test
