/*
 * Carries a press through to a jump and keeps count of the jumps left. A press passes
 * MainActionStart, Jump and EvaluateJumpConditions before PerformJump spends a jump and pushes the
 * body; the release starts JumpSlow, which brakes the rise. Update refills the count on the ground
 * and starts the squash loop, which then restarts itself while the member is grounded. The jump
 * sound, the jump effects and the tutorial bar are left to the herd leader.
 */
#include "run/jumper.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "progression/tutorial_manager.h"
#include "run/base/hf_animator.h"
#include "run/base/hf_event_manager.h"
#include "run/base/rigidbody_interface.h"
#include "run/level_manager.h"
#include "run/run_links.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace {
// Landing refills the jumps only this long after the last one, so the frame of a jump (still on
// the ground) does not give it back.
constexpr float kRefillAfterJump = 0.02f;
}  // namespace

static const auto kJumperType =
    ComponentType<Jumper>("Jumper", "PlayableCharacter")
        .Field("tutorialBar", &Jumper::tutorialBar)
        .Field("tutorialBarInside", &Jumper::tutorialBarInside)
        .Field("JumpForce", &Jumper::JumpForce)
        .Field("NumberOfJumpsAllowed", &Jumper::NumberOfJumpsAllowed)
        .Field("CooldownBetweenJumps", &Jumper::CooldownBetweenJumps)
        .Field("JumpsAllowedWhenGroundedOnly", &Jumper::JumpsAllowedWhenGroundedOnly)
        .Field("JumpReleaseSpeed", &Jumper::JumpReleaseSpeed)
        .Field("JumpProportionalToPress", &Jumper::JumpProportionalToPress)
        .Field("runVfx", &Jumper::runVfx)
        .Field("runVelocity", &Jumper::runVelocity)
        .Field("scaleValue", &Jumper::scaleValue)
        .Method("Jump", &Jumper::Jump)
        .Method("MainActionStart", &Jumper::MainActionStart)
        .Method("MainActionEnd", &Jumper::MainActionEnd)
        .Method("stopResetPosition", &Jumper::stopResetPosition)
        .Method("restartResetPosition", &Jumper::restartResetPosition);

// Worked out afresh on each call, so a change of extraJumps counts from the next refill: 2 allowed
// plus 1 extra gives 3.
int Jumper::JumpAllowance() const {
    LevelManager* level = Level();
    return NumberOfJumpsAllowed + (level ? level->extraJumps : 0);
}

void Jumper::Start() {
    // Each member later writes back its own copy plus one. Three members that all read 10 each
    // store 11 on their first jump, so the herd's jump counts once.
    numberJumps = PlayerPrefs::GetInt("NumberJumps", 0);
    _lastJumpTime = Time::time();
    _numberOfJumpsLeft = JumpAllowance();
    LevelManager* level = Level();
    if (level && level->isTutorial && IsHerdLeader()) {
        if (tutorialBar) tutorialBar->SetActive(true);
        if (tutorialBarInside) tutorialBarInside->SetActive(true);
    }
}

void Jumper::Update() {
    LevelManager* level = Level();
    if (level && level->isTutorial && IsHerdLeader() && tutorialBar && !tutorialBar->activeSelf()) {
        tutorialBar->SetActive(true);
        if (tutorialBarInside) tutorialBarInside->SetActive(true);
    }
    _jumping = false;

    ComputeDistanceToTheGround();
    UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();

    if (level && !level->CurrentPlayableCharacters.empty()) {
        if (_grounded) {
            _jumping = false;
            if (Time::time() - _lastJumpTime > kRefillAfterJump) _numberOfJumpsLeft = JumpAllowance();
            if (runVfx) {
                // Instance() can create a manager, so it is asked for only in a tutorial level.
                TutorialManager* tutorial = level->isTutorial ? TutorialManager::Instance() : nullptr;
                const bool instructionShown = tutorial && tutorial->inStep;
                runVfx->SetActive(!instructionShown);
            }
        } else if (level->jumpPOW) {
            // While jumpPOW is set the count is full again every airborne frame, so a member can
            // go on jumping without landing.
            _numberOfJumpsLeft = JumpAllowance();
        }
    }

    if (!_grounded) {
        if (runVfx) runVfx->SetActive(false);
    } else if (!startRun) {
        // Marks the squash loop as running so that a second one is not stacked on it. A hop that
        // ends within the current cycle leaves it true, as RunningCallback clears it only at a
        // cycle's end.
        startRun = true;
        Running();
    }
}

void Jumper::UpdateAllAnimators() {
    PlayableCharacter::UpdateAllAnimators();
    HFAnimator::UpdateAnimatorBoolIfExists(_animator.get(), "Jumping", _jumping);
}

void Jumper::MainActionStart() {
    LevelManager* level = Level();
    if (level && level->StartGame) Jump();
}

void Jumper::MainActionEnd() {
    LevelManager* level = Level();
    if (!JumpProportionalToPress || !level || !level->StartGame) return;
    // Must be false before the routine starts, as JumpSlow quits when it finds it set.
    busyJumping = false;
    StartRoutine(JumpSlow());
}

void Jumper::Jump() {
    if (EvaluateJumpConditions()) PerformJump();
}

bool Jumper::EvaluateJumpConditions() {
    if (JumpsAllowedWhenGroundedOnly && !_grounded) return false;
    if (_numberOfJumpsLeft <= 0) return false;
    // With a cooldown of 0.5 and 1 of 2 jumps left, a press 0.2 s after the last jump is refused;
    // with the count back at 2 it is accepted without waiting.
    if (Time::time() - _lastJumpTime >= CooldownBetweenJumps) return true;
    return _numberOfJumpsLeft == JumpAllowance();
}

void Jumper::PerformJump() {
    ++numberJumps;
    PlayerPrefs::SetInt("NumberJumps", numberJumps);
    busyJumping = true;
    _lastJumpTime = Time::time();
    --_numberOfJumpsLeft;
    // Dropping the old velocity gives the same jump whether the member was rising or falling.
    if (_rigidbodyInterface) _rigidbodyInterface->SetVelocity(Vector3::zero());
    ApplyJumpForce(JumpForce);

    // With an allowance of 2, the first jump leaves 1 and shows the ground effect, the second
    // leaves 0 and shows the air effect. A second jump before the next Update finds _jumping set
    // and skips the block.
    if (!_jumping && _numberOfJumpsLeft <= 1) {
        characterPivotStrechJump();
        if (IsHerdLeader()) {
            LevelManager* level = Level();
            VFXControll* vfx = run_links::Vfx();
            const Vector3 position = transform()->position();
            if (_numberOfJumpsLeft == 1) {
                if (vfx) vfx->PlayCharacterJump(position);
            } else if (vfx && !(level && level->finishGame)) {
                vfx->PlayCharacterAirJump(position + Vector3(1, 0, 0));
            }
            if (SFXControll* sfx = run_links::Sfx()) run_links::PlayAtCamera(sfx->GetCharacterJump());
        }
    }

    // Sent for each member that jumps, not once for the herd.
    HFEventManager::TriggerEvent(HFGameEvent("Jump"));
    _lastJumpTime = Time::time();
    _jumping = true;
}

void Jumper::ApplyJumpForce(float force) {
    if (!_rigidbodyInterface) return;
    LevelManager* level = Level();
    const bool flipped = level && level->changeGravity;
    _rigidbodyInterface->AddForce((flipped ? Vector3::down() : Vector3::up()) * force);
}

// At a JumpReleaseSpeed of 50, a frame of 0.02 s takes 1 unit off the rising speed. The conditions
// are read again after every wait, so a new jump, a gravity flip or the top of the rise ends the
// routine.
Routine Jumper::JumpSlow() {
    while (_rigidbodyInterface && !busyJumping) {
        // Under flipped gravity a jump rises with a negative vertical velocity, and a positive one
        // is the fall back to the ceiling: lowering it would hold the member in the air, as the
        // release speed matches gravity. A release changes nothing there.
        if (LevelManager* level = Level(); level && level->changeGravity) co_return;
        Vector3 velocity = _rigidbodyInterface->Velocity();
        if (velocity.y <= 0) co_return;
        velocity.y -= JumpReleaseSpeed * Time::deltaTime();
        _rigidbodyInterface->SetVelocity(velocity);
        co_await NextFrame();
    }
}

void Jumper::ApplyFallForce() {
    if (!_rigidbodyInterface) return;
    LevelManager* level = Level();
    const bool flipped = level && level->changeGravity;
    _rigidbodyInterface->SetVelocity(Vector3::zero());
    // Under flipped gravity up is the way to fall, so down is used only in the air under normal
    // gravity.
    const bool down = !_grounded && !flipped;
    _rigidbodyInterface->AddForce((down ? Vector3::down() : Vector3::up()) * JumpForce);
}

void Jumper::OnCollisionEnter(const Collision& collision) {
    if (!CompareTag("Invulnerability") || !collision.collider) return;
    if (collision.collider->gameObject()->CompareTag("Block")) collision.collider->SetEnabled(false);
}

// --- the run squash loop -------------------------------------------------------------------

void Jumper::Running() {
    if (!pivotStrechCharacter) return;
    Transform* pivot = pivotStrechCharacter.get();
    const float s = scaleValue;
    const float d = runVelocity;
    GameObject* owner = gameObject();
    // With s 0.1 and d 0.25 the pivot is 1.1 high and 0.9 wide after 0.25 s, then 0.9 high and 1.1
    // wide after 0.5 s.
    Tween::ScaleY(pivot, 1 + s, d).SetTarget(owner);
    Tween::ScaleZ(pivot, 1 - s, d).SetTarget(owner);
    Tween::ScaleX(pivot, 1 - s, d).SetTarget(owner);
    Tween::ScaleY(pivot, 1 - s, d).SetDelay(d).SetTarget(owner);
    Tween::ScaleX(pivot, 1 + s, d).SetDelay(d).SetTarget(owner);
    // The callback comes twice d after this call, when the member may be gone, so it tests self
    // first.
    Ref<Jumper> self(this);
    Tween::ScaleZ(pivot, 1 + s, d).SetDelay(d).SetTarget(owner).OnComplete([self] {
        if (self) self->RunningCallback();
    });
}

void Jumper::RunningCallback() {
    if (_grounded) {
        Running();
    } else {
        startRun = false;
    }
}

// --- transporters --------------------------------------------------------------------------

void Jumper::stopResetPosition() {
    // Zero means nothing is saved yet. Boarding again during the ramp, say at 0.3 of a normal 1,
    // keeps the saved 1.
    if (originalResetSpeed == 0) originalResetSpeed = ResetPositionSpeed;
    ResetPositionSpeed = 0;
    ShouldResetPosition = false;
}

void Jumper::restartResetPosition() {
    // Set before the ramp starts, which ends when it wakes to a false flag.
    ShouldResetPosition = true;
    StartRoutine(ResetSpeedRamp());
}

Routine Jumper::ResetSpeedRamp() {
    while (true) {
        co_await WaitForSeconds(0.33);
        // Climbing from 0 in steps of 0.1, the speed may end just above the saved value: 0.25 is
        // passed at 0.3, after three steps or about one second.
        if (!ShouldResetPosition || originalResetSpeed <= ResetPositionSpeed) co_return;
        ResetPositionSpeed += 0.1f;
    }
}
