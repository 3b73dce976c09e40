/*
 * Two playable characters that stay aloft by flapping. The body is kinematic from Awake until the
 * "GameStart" event, after which each accepted main action sets an upward or other fixed velocity
 * from FlapForce. _jumping carries a flap from the input to the next Update, where the animators
 * see it once. Dragon adds a flame animator, a spell without collisions at the start, and death on
 * touching the ground.
 */
#include "samples/flappy.h"

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "run/base/hf_animator.h"
#include "run/base/hf_image.h"
#include "run/base/rigidbody_interface.h"
#include "run/game_manager.h"
#include "run/level_manager.h"

using namespace engine;

static const auto kFlappyType = ComponentType<Flappy>("Flappy", "PlayableCharacter")
                                    .Field("FlapForce", &Flappy::FlapForce)
                                    .Field("CooldownBetweenFlaps", &Flappy::CooldownBetweenFlaps)
                                    .Method("GameStart", &Flappy::GameStart);
// Dragon::Start hands the name "EnableCollisions" to Invoke as a string, so a rename has to change
// both places.
static const auto kDragonType = ComponentType<Dragon>("Dragon", "Flappy")
                                    .Field("Flame", &Dragon::Flame)
                                    .Field("Explosion", &Dragon::Explosion)
                                    .Field("StartImmunityDuration", &Dragon::StartImmunityDuration)
                                    .Method("EnableCollisions", &Dragon::EnableCollisions);

namespace {
// Sums of frame times drift: a flap due exactly at the cooldown counts as due.
constexpr float kClockSlack = 1e-4f;
}  // namespace

// Kinematic keeps physics from moving the body before the run begins; GameStart lifts it.
void Flappy::Awake() {
    PlayableCharacter::Awake();
    if (_rigidbodyInterface) _rigidbodyInterface->IsKinematic(true);
}

// Paired with OnDisable, so the object listens only while enabled. A "GameStart" sent while it is
// disabled passes it by, and the body stays kinematic.
void Flappy::OnEnable() {
    EventRegister::HFEventStartListening<HFGameEvent>(this);
}

void Flappy::OnDisable() {
    EventRegister::HFEventStopListening<HFGameEvent>(this);
}

void Flappy::OnHFEvent(HFGameEvent gameEvent) {
    if (gameEvent.EventName == "GameStart") GameStart();
}

void Flappy::GameStart() {
    if (_rigidbodyInterface) _rigidbodyInterface->IsKinematic(false);
}

void Flappy::MainActionStart() {
    GameManager* game = GameManager::Instance();
    if (!game || game->Status() != GameStatus::GameInProgress) return;
    const float now = Time::time();
    // With a cooldown of 0.2, a gap summed to 0.19995 still passes, as the slack makes it 0.20005.
    // A refused tap returns before _lastFlapTime is set, so hurried tapping does not prolong the
    // wait.
    if (now - _lastFlapTime + kClockSlack < CooldownBetweenFlaps) return;
    _lastFlapTime = now;
    _jumping = true;
    // The velocity is replaced, not added to, so a flap gives the same motion however fast the
    // character was falling.
    if (_rigidbodyInterface) _rigidbodyInterface->SetVelocity(FlapForce);
}

// The animator step has to come before _jumping is cleared; the other way round a flap would never
// reach the "Jumping" parameter.
void Flappy::Update() {
    UpdateAnimator();
    _jumping = false;
    ResetPosition();
    CheckDeathConditions();
    ComputeDistanceToTheGround();
}

void Flappy::UpdateAllAnimators() {
    PlayableCharacter::UpdateAllAnimators();
    HFAnimator::UpdateAnimatorBoolIfExists(_animator.get(), "Jumping", _jumping);
}

// --- dragon ------------------------------------------------------------------------------------

void Dragon::Awake() {
    Flappy::Awake();
    _flameAnimator = Flame ? Ref<Animator>(Flame->GetComponent<Animator>()) : Ref<Animator>();
}

void Dragon::Start() {
    Flappy::Start();
    // The flicker shows on the herd leader; with nobody listed yet there is nothing to flicker.
    LevelManager* level = Level();
    if (level && !level->CurrentPlayableCharacters.empty() && level->CurrentPlayableCharacters.front()) {
        auto* sprite = level->CurrentPlayableCharacters.front()->GetComponent<SpriteRenderer>();
        if (sprite)
            StartRoutine(HFImage::Flicker(Ref<Renderer>(sprite), sprite->color, Color(1, 1, 1, 0.5f), 0.1f,
                                          StartImmunityDuration));
    }
    // Collisions stay off for as long as the flicker lasts, both being StartImmunityDuration, so
    // the end of the flicker marks the end of the immunity.
    DisableCollisions();
    Invoke("EnableCollisions", StartImmunityDuration);
}

void Dragon::UpdateAllAnimators() {
    Flappy::UpdateAllAnimators();
    HFAnimator::UpdateAnimatorBoolIfExists(_flameAnimator.get(), "Jumping", _jumping);
}

// Replaces Flappy::Update without calling it: CheckDeathConditions is not run here, and being
// grounded is what kills.
void Dragon::Update() {
    UpdateAnimator();
    _jumping = false;
    if (_grounded) {
        if (Explosion) {
            Vector3 at = transform()->position();
            // The sprite's visible centre is preferred to the transform, whose pivot may lie
            // elsewhere. A centre of (2, 3, 0) puts the explosion at (2, 2, 0).
            if (auto* renderer = GetComponent<Renderer>()) at = renderer->bounds().center;
            at += Vector3(0, -1, 0);
            GameObject* explosion = Instantiate(Explosion.get(), at, Quaternion::identity());
            if (explosion)
                HFAnimator::UpdateAnimatorBoolIfExists(explosion->GetComponent<Animator>(), "Grounded", true);
        }
        // The level manager handles the death when there is one; Die is the fallback for a scene
        // without it.
        if (LevelManager* level = Level())
            level->KillCharacter(this, false);
        else
            Die();
    }
    ResetPosition();
    ComputeDistanceToTheGround();
}
