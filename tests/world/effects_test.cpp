// The effects hub (anchor, puffs, debris, trails, the smashed member's tracking and the
// death-zone explosion), the smash flight, the backgrounds and trails, and the small effect
// behaviours (trail colours, blinking, pulsing).

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/physics_helpers.h"
#include "tests/support/test_world.h"
#include "world/blink_eyes.h"
#include "world/effect_visual_controller.h"
#include "world/parallax.h"
#include "world/pulsate.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/shadow_control.h"
#include "world/smash_effect.h"
#include "world/trail_controller.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {

// Tests the effects hub and the small behaviours around it with a scripted host in place of the
// run. Tests set the herd, flags and run speed on the host, call an effect or let frames pass, and
// look up spawned copies by name, while this sound class counts calls. MakeHub supplies templates,
// the anchor and, when asked, the canvas markers, and registers the hub with the host. Effects end
// through time, so most tests also run past the end to see that copies and references are gone.
// The later tests build their object directly and don't need the hub.
class CountingSfx : public SFXControll {
public:
    void Destruction() override { ++destructions; }
    void PlaySmash() override { ++smashes; }
    int destructions = 0;
    int smashes = 0;
};

// Answers the run's questions from plain fields. The herd holds raw pointers, so a test must not
// leave a destroyed member in it while frames run.
class EffectsHost : public RunHost {
public:
    EffectsHost() : previous_(&RunHost::Get()) { RunHost::Install(this); }
    // The host installed before (the run library's own, once linked) is put back.
    ~EffectsHost() override { RunHost::Install(previous_); }
    // One field gives two answers: without a speed there is no level manager and RunSpeed is empty
    // too.
    bool HasLevelManager() const override { return speed.has_value(); }
    bool Flag(RunFlag flag) const override {
        auto it = flags.find(flag);
        return it != flags.end() && it->second;
    }
    std::optional<float> RunSpeed() const override { return speed; }
    std::optional<Vector3> StartingPosition() const override { return Vector3(0, 1, 0); }
    // The leader is the first of the herd, and an empty herd has none.
    GameObject* Leader() override { return herd.empty() ? nullptr : herd.front(); }
    int HerdSize() override { return static_cast<int>(herd.size()); }
    std::vector<GameObject*> Herd() override { return herd; }
    SFXControll* Sfx() override { return sfx; }
    VFXControll* Vfx() override { return vfx; }
    std::map<RunFlag, bool> flags;
    std::optional<float> speed;
    std::vector<GameObject*> herd;
    SFXControll* sfx = nullptr;
    VFXControll* vfx = nullptr;

private:
    RunHost* previous_;
};

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = tw.Make("Main Camera");
        // The tag marks this as the main camera. It looks at the origin from z = -10, which
        // decides the positions that count as off screen below.
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        cam->AddComponent<Camera>();
        sfx = tw.Make("SFXControll")->AddComponent<CountingSfx>();
        host.sfx = sfx;
    }
    // The hub with an anchor and, optionally, the gameplay canvas with its two markers.
    VFXControll* MakeHub(bool withCanvas = false) {
        GameObject* g = tw.Make("VFXControll");
        // Kept inactive until the fields are filled, because the hub goes through its templates
        // when it is created and would otherwise find them empty.
        g->SetActive(false);
        auto* hub = g->AddComponent<VFXControll>();
        hub->anchorVFX = Ref<GameObject>(tw.Make("anchorVFX"));
        hub->characterJump = Ref<GameObject>(Template("Puff"));
        hub->explosionBrick = Ref<GameObject>(Template("Bricks"));
        hub->eplosionPlayer = Ref<GameObject>(Template("EdgeBoom"));
        hub->smokeTrailPlayer = Ref<GameObject>(Template("Smoke"));
        if (withCanvas) {
            GameObject* c = tw.Make("GameplayCanvas");
            auto* canvas = c->AddComponent<Canvas>();
            c->AddComponent<RectTransform>()->SetSizeDelta(Vector2(1280, 720));
            hub->gameplayCanvas = Ref<Canvas>(canvas);
            // Loops over the addresses of the two fields, so one body creates and assigns both
            // markers. Both become children of the canvas and are placed in its coordinates.
            for (auto* marker : {&hub->tempPoint, &hub->leadPoint}) {
                GameObject* m = tw.Make(marker == &hub->tempPoint ? "tempPoint" : "leadPoint", c);
                *marker = Ref<RectTransform>(m->AddComponent<RectTransform>());
            }
        }
        g->SetActive(true);
        // Other effects reach the hub through the host, so a hub that isn't registered here would
        // not take part in the smash tests.
        host.vfx = hub;
        return hub;
    }
    GameObject* Template(const std::string& name) {
        GameObject* t = tw.world().CreateAssetObject(name);
        // A size other than 1 lets a test tell a kept template size from a default one.
        t->transform()->SetLocalScale(Vector3(2, 2, 2));
        return t;
    }
    // Copies carry the (Clone) suffix, so the template itself can't be found by mistake. Null
    // means that no copy is left or none was made.
    static GameObject* Copy(const std::string& name) { return GameObject::Find(name + "(Clone)"); }

    engine::testing::TestWorld tw;
    EffectsHost host;
    CountingSfx* sfx = nullptr;
};

TEST_F(EffectsTest, DisabledTemplatesAreClearedAtCreation) {
    GameObject* g = tw.Make("VFXControll");
    g->SetActive(false);
    auto* hub = g->AddComponent<VFXControll>();
    hub->collectCoin = Ref<GameObject>(Template("Coin"));
    hub->characterGetHit = Ref<GameObject>(Template("Hit"));
    hub->enableCollectCoin = false;
    // Activation clears the coin template, whose switch is off, and leaves the hit template alone.
    // Both were assigned before it.
    g->SetActive(true);
    EXPECT_FALSE(hub->collectCoin);
    EXPECT_TRUE(hub->characterGetHit);
}

TEST_F(EffectsTest, AnchorDriftsWithTheRunSpeedAndItsOwnAcceleration) {
    VFXControll* hub = MakeHub();
    hub->speed = 10;
    hub->acceleration = 0;
    host.speed = 10;
    tw.RunFor(1);
    // Speed 10 for one second moves the anchor 10 units to the left; the tolerance allows for
    // frame timing.
    EXPECT_NEAR(hub->anchorVFX->transform()->position().x, -10, 0.2f);
    host.speed.reset();  // no level manager: no drift
    const float x = hub->anchorVFX->transform()->position().x;
    tw.RunFor(0.5);
    EXPECT_FLOAT_EQ(hub->anchorVFX->transform()->position().x, x);
}

TEST_F(EffectsTest, JumpPuffSitsAtTheFeetUnderItsParentAndKeepsItsTemplateSize) {
    VFXControll* hub = MakeHub();
    GameObject* member = tw.Make("Member");
    // The height scale of 4 puts the feet 2 below the centre, at y = 3. It also stretches
    // children, so the puff needs a local scale of 2 / 4 = 0.5 to keep its size.
    member->transform()->SetLocalScale(Vector3(2, 4, 2));
    member->transform()->SetPosition(Vector3(3, 5, 0));
    hub->PlayCharacterJump(false, Vector3(3, 5, 0), member->transform());
    GameObject* puff = Copy("Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->transform()->parent(), member->transform());
    EXPECT_NEAR(puff->transform()->position().y, 5 - 2, 1e-4);
    EXPECT_NEAR(puff->transform()->localScale().y, 0.5f, 1e-4);  // 2 / 4: looks 2 again
    Destroy(puff);
    // Destruction takes effect with the step; without it the lookups below could still find the
    // first puff.
    tw.Step();
    hub->PlayCharacterJump(Vector3(1, 1, 0));  // the run's form: under the world anchor
    ASSERT_NE(Copy("Puff"), nullptr);
    EXPECT_EQ(Copy("Puff")->transform()->parent(), hub->anchorVFX->transform());
    // No member is given here, so the drop is half a unit: 1 - 0.5.
    EXPECT_NEAR(Copy("Puff")->transform()->position().y, 0.5f, 1e-4);
}

TEST_F(EffectsTest, DebrisOnlyForTheExactTagsWithTheDestructionSound) {
    VFXControll* hub = MakeHub();
    // Tags are compared with their case, so "brick" gives neither debris nor sound, and the same
    // holds for an empty tag.
    hub->DestroyObstacle("brick", Vector3(1, 0, 0));
    hub->DestroyObstacle("", Vector3(1, 0, 0));
    EXPECT_EQ(Copy("Bricks"), nullptr);
    EXPECT_EQ(sfx->destructions, 0);
    hub->DestroyObstacle("Brick", Vector3(1, 0, 0));
    ASSERT_NE(Copy("Bricks"), nullptr);
    EXPECT_EQ(Copy("Bricks")->transform()->parent(), hub->anchorVFX->transform());
    EXPECT_EQ(sfx->destructions, 1);
}

TEST_F(EffectsTest, PowerUpTrailIsColouredByKindExitsAfterItsDurationAndEndsEvenIfItsParentGoes) {
    VFXControll* hub = MakeHub();
    GameObject* trail = Template("Trail");
    auto* look = trail->AddComponent<EffectVisualController>();
    auto* line = trail->AddComponent<LineRenderer>();
    // Points to the template's own line, yet the check below reads the line of the copy, so the
    // copy must colour its own renderer.
    look->targetBase = Ref<LineRenderer>(line);
    effectSet jump, shield;
    jump.powerUp = TypeofPowup::Jump;
    // Red for one kind and blue for the other, so the blue channel alone shows which set was
    // chosen.
    jump.gradientBase = Gradient::TwoColors(Color(1, 0, 0, 1), Color(1, 0, 0, 1));
    shield.powerUp = TypeofPowup::Invulnerability;
    shield.gradientBase = Gradient::TwoColors(Color(0, 0, 1, 1), Color(0, 0, 1, 1));
    look->effectSets = {jump, shield};
    trail->AddComponent<Animator>();
    hub->powerUpTrail = Ref<GameObject>(trail);
    GameObject* shadow = tw.Make("shadow");
    // The kind is given as text in lower case here and still selects Invulnerability.
    hub->PowerUpTrail(shadow->transform(), 1, "invulnerability");
    tw.Step();
    GameObject* copy = Copy("Trail");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<EffectVisualController>()->powupType, TypeofPowup::Invulnerability);
    EXPECT_FLOAT_EQ(copy->GetComponent<LineRenderer>()->startColor().b, 1);
    // The duration is 1 s; the rest of the time covers the exit, after which the copy is gone.
    tw.RunFor(2.6);
    EXPECT_EQ(Copy("Trail"), nullptr);
    // A trail whose parent (and so the trail) is gone ends its routine quietly.
    hub->PowerUpTrail(shadow->transform(), 1, "Jump");
    Destroy(shadow);
    // Longer than duration and exit together, so the routine reaches the point where it would use
    // the destroyed trail.
    tw.RunFor(3);
    EXPECT_FALSE(tw.log().Contains("DeadReference", LogLevel::Warning));
}

TEST_F(EffectsTest, SegmentIntersection) {
    Vector2 at;
    EXPECT_FALSE(VFXControll::LineSegmentsIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));   // parallel
    EXPECT_TRUE(VFXControll::LineSegmentsIntersection({0, -1}, {0, 0}, {-1, 0}, {1, 0}, at));  // ends on it
    EXPECT_NEAR(at.y, 0, 1e-6);
    // The upright segment stops 0.1 below the other. Their lines would cross at the origin, but
    // the segments don't meet.
    EXPECT_FALSE(VFXControll::LineSegmentsIntersection({0, -1}, {0, -0.1f}, {-1, 0}, {1, 0}, at));
    EXPECT_EQ(at, Vector2(0, 0));
}

TEST_F(EffectsTest, SmashedMemberTumblesAwayAndBurstsAtTheScreenEdge) {
    VFXControll* hub = MakeHub(true);
    GameObject* leader = tw.Make("Leader");
    // A herd with a member in it is needed for the tracking to run, as the next test shows with an
    // empty one.
    host.herd = {leader};
    GameObject* herdRoot = tw.Make("Herd");
    GameObject* member = tw.Make("Member", herdRoot);
    member->transform()->SetPosition(Vector3(1, 0, 0));
    auto* smash = member->AddComponent<SmashEffect>();
    smash->ActivateSmash(Vector3(3, 0, 0));  // hazard ahead: the slow flight
    // The member leaves the herd's hierarchy at once, so movement of the herd root no longer
    // carries it along.
    EXPECT_EQ(member->transform()->parent(), nullptr);
    EXPECT_NE(Copy("Smoke"), nullptr);
    EXPECT_EQ(hub->tempTransform.get(), member->transform());
    bool sawLong = false;
    // More than one tween can run on the member, so the list is searched for the slow flight's
    // 20.5 s.
    for (const TweenRef& t : Tween::TweensOf(member)) sawLong |= std::abs(t.duration() - 20.5f) < 1e-4f;
    EXPECT_TRUE(sawLong);
    // The reference turns false when the member is destroyed, while the raw pointer would dangle.
    // The member must go within 4.5 s, far sooner than its flight tween would end.
    const Ref<GameObject> tracked(member);
    ASSERT_TRUE(tw.RunUntil([&] { return !tracked; }, 4.5));
    // The smash sound and the edge burst show that the member was removed at the screen edge; the
    // end of the tumble alone gives neither.
    EXPECT_EQ(sfx->smashes, 1);
    EXPECT_NE(Copy("EdgeBoom"), nullptr);
    EXPECT_FALSE(hub->tempTransform);
    tw.RunFor(1.1);
    EXPECT_EQ(Copy("EdgeBoom"), nullptr);
    // The hub lets go of the member at the burst, and the marker is back at zero once the burst
    // has ended, ready for the next one.
    EXPECT_EQ(hub->tempPoint->transform()->localPosition(), Vector3::zero());
}

TEST_F(EffectsTest, TrackingPausesWithAnEmptyHerdAndAMemberOnScreenJustVanishes) {
    VFXControll* hub = MakeHub(true);
    const Ref<GameObject> member(tw.Make("Member"));
    auto* smash = member->AddComponent<SmashEffect>();
    smash->ActivateSmash(Vector3(0, 0.001f, 0));  // straight up: 60 units over 10.5 s
    tw.RunFor(4.2);                               // empty herd: no tracking, the tumble's end removes it
    EXPECT_FALSE(member);
    // The removal came from the tumble, without the sound and burst of a member that reaches the
    // edge.
    EXPECT_EQ(sfx->smashes, 0);
    EXPECT_EQ(Copy("EdgeBoom"), nullptr);
}

TEST_F(EffectsTest, DeathZoneExplosionAtTheLeftEdgeOrUnderTheLeaderAndNotDuringTheCoolDown) {
    VFXControll* hub = MakeHub(true);
    // Same size as the gameplay canvas. Measured from the centre, the left edge is at -640 and the
    // bottom at -360, the values expected below.
    hub->canvas = Rect(0, 0, 1280, 720);
    GameObject* leader = tw.Make("Leader");
    host.herd = {leader};
    GameObject* member = tw.Make("Member");
    // During the cool-down the call does nothing at all, not even the sound, so the count starts
    // at 0 for the two explosions that follow.
    host.flags[RunFlag::coolDownDie] = true;
    hub->PlayExplosionDeathZone(member->transform());
    EXPECT_EQ(sfx->smashes, 0);
    host.flags[RunFlag::coolDownDie] = false;
    member->transform()->SetPosition(Vector3(-11, 0, 0));
    hub->PlayExplosionDeathZone(member->transform());
    // A member at x = -11 is past the left edge: the marker is held at that edge, keeps the
    // member's height of 0 and is turned to 270 degrees.
    EXPECT_EQ(hub->tempPoint->anchoredPosition(), Vector2(-640, 0));
    EXPECT_NEAR(hub->tempPoint->transform()->localEulerAngles().z, 270, 1e-3);
    // Lets the first explosion run out before the marker is used again.
    tw.RunFor(1.1);
    member->transform()->SetPosition(Vector3(-9, -20, 0));
    hub->PlayExplosionDeathZone(member->transform());
    // Far below the screen, the marker is held at the bottom edge instead of following the member
    // down to y = -20.
    EXPECT_FLOAT_EQ(hub->tempPoint->anchoredPosition().y, -360);
    EXPECT_EQ(sfx->smashes, 2);
}

TEST_F(EffectsTest, ParallaxLayerScrollsAndWrapsWithItsCopyWithoutAGap) {
    host.speed = 10;
    GameObject* layer = tw.Make("Layer");
    // Inactive until the mesh and scale are set, because the layer's width is taken from its
    // renderer. The cube scaled to 20 is 20 units wide, so the copy must sit exactly 20 further
    // right.
    layer->SetActive(false);
    auto* mesh = layer->AddComponent<MeshRenderer>();
    mesh->SetPrimitive("Cube");
    layer->transform()->SetLocalScale(Vector3(20, 1, 1));
    auto* parallax = layer->AddComponent<Parallax>();
    parallax->BoundsBasedOn = WaysToDetermineBounds::Renderer;
    parallax->ParallaxSpeed = 10;
    layer->SetActive(true);
    tw.Step();
    ASSERT_TRUE(parallax->_clone);
    // A copy with its own Parallax would scroll by itself and could make further copies.
    EXPECT_EQ(parallax->_clone->GetComponent<Parallax>(), nullptr);
    EXPECT_NEAR(parallax->_clone->transform()->position().x - layer->transform()->position().x, 20, 1e-4);
    tw.RunFor(1);
    EXPECT_NEAR(layer->transform()->position().x, -10, 0.2f);
    float lowest = 0;
    for (int i = 0; i < 90; ++i) {
        tw.Step();
        lowest = std::min(lowest, layer->transform()->position().x);
        // Checked in each frame, including the one that wraps: if layer and copy moved apart even
        // once, a gap or overlap would show.
        EXPECT_NEAR(parallax->_clone->transform()->position().x - layer->transform()->position().x, 20, 1e-3);
    }
    // The wrap comes in the first frame past -20, so the layer may overshoot by one frame's
    // movement but no more.
    EXPECT_GT(lowest, -20.2f);  // wrapped after a little more than 2 s
    EXPECT_GT(layer->transform()->position().x, -20);
    parallax->ParallaxSpeed = 0;
    const float x = layer->transform()->position().x;
    tw.RunFor(0.5);
    EXPECT_FLOAT_EQ(layer->transform()->position().x, x);
}

TEST_F(EffectsTest, TrailPointsLiveTheirLifetimeAndAreSpacedByTheMinimumDistance) {
    GameObject* g = tw.Make("Trail");
    g->SetActive(false);
    auto* line = g->AddComponent<LineRenderer>();
    auto* trail = g->AddComponent<TrailController>();
    g->SetActive(true);
    tw.StepFrames(3);
    EXPECT_EQ(trail->points.size(), 2u);  // the head and one point at the same place
    EXPECT_EQ(line->positionCount(), 2);
    tw.RunFor(5.1);
    EXPECT_EQ(trail->points.size(), 2u);  // the old point expired and was replaced
    // The count alone would look the same with the old point still there; its spawn time after 5 s
    // proves that it was replaced.
    EXPECT_GT(trail->spawnTimes.back(), 5.0f);
    // Moving 0.04 a frame: a point every third frame.
    const size_t before = trail->points.size();
    // Two moves give 0.08 and three give 0.12, and the third one sets a point, so nine moves add
    // three. They follow closely on the replacement above, so no point expires meanwhile.
    for (int i = 1; i <= 9; ++i) {
        g->transform()->SetPosition(Vector3(0.04f * static_cast<float>(i), 0, 0));
        tw.Step();
    }
    EXPECT_EQ(trail->points.size(), before + 3);
}

TEST_F(EffectsTest, LaggingTrailSnapsItsFirstVertices) {
    GameObject* g = tw.Make("TrailB");
    g->SetActive(false);
    g->AddComponent<LineRenderer>();
    auto* trail = g->AddComponent<TrailControllerB>();
    // Four vertices, with indices 0 to 3, of which index 1 is snapped and index 3 is the far end.
    trail->trailResolution = 4;
    trail->offset = 1;
    trail->offsetLagPosition = 1;
    trail->lagTime = 0.5f;
    g->SetActive(true);
    tw.Step();
    g->transform()->SetPosition(Vector3(0, 5, 0));
    tw.Step();
    // The snapped vertex is already at the new height, one offset to the right, in the very frame
    // of the jump.
    EXPECT_EQ(trail->lineSegmentPositions[1], Vector3(1, 5, 0));
    EXPECT_LT(trail->lineSegmentPositions[3].y, 4.0f);  // still lagging
}

TEST_F(EffectsTest, ShadowKeepsItsStartRotation) {
    GameObject* member = tw.Make("Member");
    GameObject* shadow = tw.Make("shadow", member);
    shadow->AddComponent<ShadowControl>();
    tw.Step();
    // A child normally turns with its parent and would read 90 degrees, so the shadow has to undo
    // this each time.
    member->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    tw.Step();
    EXPECT_NEAR(shadow->transform()->eulerAngles().y, 0, 1e-3);
}

TEST_F(EffectsTest, ShadowDiscLiesOnTheSolidSurfaceUnderItAndShrinksWithHeight) {
    constexpr int kGround = 8;
    // Centred at -0.5 with height 1, the platform has its top at y = 0. The trigger box above it
    // spans 0.5 to 1.5.
    engine::testing::MakeBox(tw, "Platform", Vector3(0, -0.5f, 0), Vector3(10, 1, 4), kGround);
    engine::testing::MakeBox(tw, "ClusterBox", Vector3(0, 1, 0), Vector3(10, 1, 4), kGround, true);
    GameObject* shadow = tw.Make("shadow");
    shadow->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking down
    auto* disc = shadow->AddComponent<Projector>();
    disc->orthographicSize = 0.5f;
    disc->projectOnSurface = true;
    // The mask holds one bit for each layer, so the layer index has to be shifted into place.
    disc->surfaceLayers = 1 << kGround;
    disc->farClipPlane = 10;
    tw.Step();
    Vector3 centre, normal;
    float radius = 0;
    shadow->transform()->SetPosition(Vector3(1, 0.05f, 0));
    ASSERT_TRUE(disc->DiscPlacement(centre, normal, radius));
    EXPECT_NEAR(centre.y, 0, 1e-3);  // on the platform's top, through the trigger box
    EXPECT_NEAR(normal.y, 1, 1e-3);
    EXPECT_NEAR(radius, 0.5f, 0.01f);
    shadow->transform()->SetPosition(Vector3(1, 5, 0));  // in the air: smaller, still on the top
    ASSERT_TRUE(disc->DiscPlacement(centre, normal, radius));
    // On the way down from height 5 the trigger box comes first, with its top at 1.5; a centre at
    // 0 shows that it was passed over.
    EXPECT_NEAR(centre.y, 0, 1e-3);
    EXPECT_LT(radius, 0.4f);
    // The platform ends at x = 5, so there is nothing below within reach and the call returns
    // false.
    shadow->transform()->SetPosition(Vector3(20, 5, 0));  // over a gap: no disc
    EXPECT_FALSE(disc->DiscPlacement(centre, normal, radius));
}

TEST_F(EffectsTest, BlinkTwiceThenPauseAndNeverForFrogs) {
    // The test owns the mesh and hands the renderer a raw pointer, so it must outlive the frames
    // below. Its name matters as well, since renaming it later switches the blinking off.
    auto mesh = std::make_unique<Mesh>(Mesh::PrimitiveGeometry(PrimitiveType::Cube), "Dog_Head");
    BlendShape lids;
    lids.name = "Blink";
    mesh->mutableBlendShapes().push_back(lids);
    GameObject* dog = tw.Make("Dog");
    GameObject* head = tw.Make("Head", dog);
    auto* renderer = head->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(mesh.get());
    auto* eyes = dog->AddComponent<BlinkEyes>();
    tw.Step();
    // The component sits on the dog and the renderer on its child, so this shows that the head was
    // found in the hierarchy.
    EXPECT_EQ(eyes->blinkEyes.get(), renderer);
    EXPECT_GE(eyes->waitBetweenBlink, 2);
    EXPECT_LE(eyes->waitBetweenBlink, 4);
    ASSERT_TRUE(tw.RunUntil([&] { return eyes->wait; }, 0.6));  // two blinks within about 0.5 s
    const float held = renderer->GetBlendShapeWeight(0);
    // The pause lasts at least 2 s, so 1.5 s later it is still on. The 3 s that follow reach 4.5 s
    // in all, past the longest pause of 4 s.
    tw.RunFor(1.5);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), held);  // lids rest during the pause
    EXPECT_TRUE(tw.RunUntil([&] { return !eyes->wait; }, 3));

    mesh->SetName("Turtle_Head");  // the model swapped to a turtle: off from the next frame
    tw.Step();
    EXPECT_FALSE(eyes->enabled());
}

TEST_F(EffectsTest, PulsateSwingsAroundItsStartScale) {
    GameObject* g = tw.Make("Pulse");
    auto* pulse = g->AddComponent<Pulsate>();
    pulse->pulseScale = 0.1f;
    pulse->pulseDuration = 0.5f;
    tw.RunFor(0.55);
    // One swing takes 0.5 s, so shortly after it the scale is near 1 + 0.1, and half a second
    // later near 1 - 0.1. It swings to both sides of the start scale, not between the start and
    // one end.
    EXPECT_NEAR(g->transform()->localScale().x, 1.1f, 0.01f);
    tw.RunFor(0.5);
    EXPECT_NEAR(g->transform()->localScale().x, 0.9f, 0.01f);
}

}  // namespace
