// The run-changing triggers: gravity flips and slow motion; and the progress triggers: the
// start line, the key, checkpoints and blinking lights.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "world/check_point.h"
#include "world/gravity_test.h"
#include "world/hazard_contacts.h"
#include "world/intermitent_light.h"
#include "world/key_script.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/slow_motion_zone.h"
#include "world/star_line_script.h"
#include "world/vfx_controll.h"

using namespace engine;
using namespace hazard_contacts;

namespace {

// Turns collider entries into changes of the run: each handler resolves the collider to its
// object, filters it by leader or player, then records the effect. RunHost holds the state they
// share, so the triggers never call one another. Slow motion works in two stages: enter and exit
// set a switch, and the per-frame update moves the time scale. The constants below register the
// components by name while static objects are initialised.
const auto regGravity = ComponentType<GravityTest>("GravityTest");
const auto regSlow =
    ComponentType<SlowMotionZone>("SlowMotionZone")
        .Field("minSpeed", &SlowMotionZone::minSpeed)
        .Field("amountPerFrameForReduceSpeed", &SlowMotionZone::amountPerFrameForReduceSpeed)
        .Field("amountPerFrameForIncreaseSpeed", &SlowMotionZone::amountPerFrameForIncreaseSpeed);
const auto regLight = ComponentType<intermitentLight>("intermitentLight")
                          .Field("objects", &intermitentLight::objects)
                          .Field("blink", &intermitentLight::blink);
const auto regStart = ComponentType<StarLineScript>("StarLineScript");
const auto regKey = ComponentType<KeyScript>("KeyScript");
const auto regCheck = ComponentType<CheckPoint>("CheckPoint");

void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// --- GravityTest ---------------------------------------------------------------------------

void GravityTest::OnTriggerEnter(Collider* other) {
    RunHost& host = RunHost::Get();
    // One flip per pass depends on this test: the flag is toggled, so if two members counted, the
    // second would undo the first.
    if (!IsLeader(ObjectOf(other))) return;
    if (!host.Flag(RunFlag::changeGravity)) {
        VFXControll* vfx = Effects();
        if (vfx && vfx->obtainHazzardEffect)
            world_links::SpawnEffect(vfx->obtainHazzardEffect.get(),
                                     transform()->position() + Vector3(0, 1, 0), Quaternion::identity(),
                                     EffectAnchor());
        host.SetCornerMessage(host.Text("Gravity"), 1);
        host.SetFlag(RunFlag::changeGravity, true);
        Physics::SetGravity(Vector3(0, kGravity, 0));
        // The two limit objects swap with the flag, and the other branch mirrors both calls. A
        // missing object is skipped by the helper.
        SetActive(host.JumpLimit(true), false);
        SetActive(host.JumpLimit(false), true);
    } else {
        host.SetFlag(RunFlag::changeGravity, false);
        Physics::SetGravity(Vector3(0, -kGravity, 0));
        SetActive(host.JumpLimit(true), true);
        SetActive(host.JumpLimit(false), false);
    }
}

// --- SlowMotionZone ------------------------------------------------------------------------

void SlowMotionZone::OnTriggerEnter(Collider* other) {
    if (IsLeader(ObjectOf(other))) scaling = true;
}

void SlowMotionZone::OnTriggerExit(Collider* other) {
    if (IsLeader(ObjectOf(other))) scaling = false;
}

void SlowMotionZone::Update() {
    // Only while a run is being played: the pause (time scale 0), the end of the run and the
    // continue offer own the time scale then.
    RunHost& host = RunHost::Get();
    if (!host.GameInProgress() || host.Paused()) return;
    float scale = Time::timeScale();
    // Unscaled time keeps the ramp even: scaled delta time would shrink along with the scale, and
    // the slowdown would slow itself.
    const float dt = Time::unscaledDeltaTime();
    if (scaling) {
        // A scale above 1 drops straight to 1 and the ramp starts on the next frame. From 1, a
        // rate of 0.5 and a 0.02 s frame give 0.99.
        if (scale > 1)
            scale = 1;
        else if (scale > minSpeed)
            scale -= amountPerFrameForReduceSpeed * dt;
    } else {
        // A step may overshoot, so it is capped: 0.98 plus 0.05 is 1.03, stored as 1. A scale
        // already above 1 is cut here as well.
        if (scale < 1) scale += amountPerFrameForIncreaseSpeed * dt;
        if (scale > 1) scale = 1;
    }
    if (scale != Time::timeScale()) Time::SetTimeScale(scale);
}

// --- intermitentLight ----------------------------------------------------------------------

void intermitentLight::Start() {
    StartRoutine(Blink());
}

Routine intermitentLight::Blink() {
    while (true) {
        // The wait comes first, so the renderers keep their initial state for half a second. From
        // then on blink holds the state to apply next, and a full on and off cycle takes one
        // second.
        co_await WaitForSeconds(0.5f);
        for (const Ref<Renderer>& r : objects)
            if (r) r->SetEnabled(blink);
        blink = !blink;
    }
}

void intermitentLight::OnTriggerEnter(Collider* other) {
    if (IsPlayer(ObjectOf(other))) gameObject()->SetActive(false);
}

// --- StarLineScript, KeyScript -------------------------------------------------------------

void StarLineScript::OnTriggerEnter(Collider* other) {
    if (IsPlayer(ObjectOf(other))) RunHost::Get().SetFlag(RunFlag::startGameLine, true);
}

void KeyScript::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(ObjectOf(other))) return;
    RunHost::Get().SetFlag(RunFlag::hasKey, true);
    gameObject()->SetActive(false);
}

// --- CheckPoint ----------------------------------------------------------------------------

void CheckPoint::OnTriggerEnter(Collider* other) {
    GameObject* member = ObjectOf(other);
    // The leader stands for the whole herd, so the counter is multiplied once per leader entry and
    // not once per member.
    if (!IsPlayer(member) || !IsLeader(member)) return;
    RunHost& host = RunHost::Get();
    const int herd = host.HerdSize();
    if (SFXControll* sfx = host.Sfx()) world_links::PlayAtCamera(sfx->GetCheckPoint(herd), 0.5f);
    VFXControll* vfx = Effects();
    if (vfx && vfx->checkPoint)
        world_links::SpawnEffect(vfx->checkPoint.get(), transform()->position(), Quaternion::Euler(-90, 0, 0),
                                 gameObject());
    check(herd);
}

void CheckPoint::check(int herdSize) {
    RunHost& host = RunHost::Get();
    // Casting before multiplying makes the product 64-bit: 100000 matches and a herd of 50000 give
    // 5000000000, which the clamp turns into 2147483647. In the plain case 120 matches and a herd
    // of 3 give 360.
    const int64_t product = static_cast<int64_t>(host.MatchCounter()) * herdSize;
    const int value = static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
    host.SetMatchCounter(value);
    host.SetMatchScore(std::to_string(value) + " Matches");
}
