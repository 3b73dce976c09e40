/*
 * Turns button callbacks into rigidbody forces, then layers a racing rocket and its wingmen on
 * top. Button presses reach the rocket as a flag: Fly reads it in Update to add upward force, and
 * FixedUpdate trims the resulting speed. CaveRacer reads the same velocity and flag again after
 * the base update, to tilt the model and size the flames. The wingman shares no movement code with
 * it; game events start its routines, and a found leader merely permits its hovering.
 */
#include "samples/rocket.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "run/base/rigidbody_interface.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/run_links.h"
#include "world/camera_behavior.h"
#include "world/sound_manager.h"

using namespace engine;

static const auto kLeftRightMoveType = ComponentType<LeftRightMove>("LeftRightMove", "PlayableCharacter")
                                           .Field("MoveSpeed", &LeftRightMove::MoveSpeed);
static const auto kRocketType = ComponentType<Rocket>("Rocket", "PlayableCharacter")
                                    .Field("FlyForce", &Rocket::FlyForce)
                                    .Field("MaximumVelocity", &Rocket::MaximumVelocity);
static const auto kCaveRacerType = ComponentType<CaveRacer>("CaveRacer", "Rocket")
                                       .Field("RocketContainer", &CaveRacer::RocketContainer)
                                       .Field("ActualRocket", &CaveRacer::ActualRocket)
                                       .Field("ReactorLeft", &CaveRacer::ReactorLeft)
                                       .Field("ReactorRight", &CaveRacer::ReactorRight)
                                       .Field("Explosion", &CaveRacer::Explosion)
                                       .Field("DeathShakeVector", &CaveRacer::DeathShakeVector)
                                       .Field("DeathSoundFx", &CaveRacer::DeathSoundFx);
static const auto kSquaddieType = ComponentType<CaveRacerSquaddie>("CaveRacerSquaddie")
                                      .Field("FollowSpeed", &CaveRacerSquaddie::FollowSpeed)
                                      .Field("HidingPlace", &CaveRacerSquaddie::HidingPlace)
                                      .Method("GameStart", &CaveRacerSquaddie::GameStart)
                                      .Method("Initialize", &CaveRacerSquaddie::Initialize);

// --- side push ---------------------------------------------------------------------------------

void LeftRightMove::Update() {
    ComputeDistanceToTheGround();
    UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
}

// MoveSpeed is a push per second of holding: a call in a 0.02 s frame adds 5 * 0.02 = 0.1, so
// longer frames push harder and the total stays about the same.
void LeftRightMove::LeftOngoing() {
    if (_rigidbodyInterface) _rigidbodyInterface->AddForce(Vector3::left() * MoveSpeed * Time::deltaTime());
}

void LeftRightMove::RightOngoing() {
    if (_rigidbodyInterface) _rigidbodyInterface->AddForce(Vector3::right() * MoveSpeed * Time::deltaTime());
}

// --- rocket ------------------------------------------------------------------------------------

void Rocket::MainActionStart() {
    _boosting = true;
}

void Rocket::MainActionEnd() {
    _boosting = false;
}

// The steps are spelled out instead of calling PlayableCharacter::Update, so a step added there
// does not reach rockets by itself. Fly comes last, after the death check.
void Rocket::Update() {
    ComputeDistanceToTheGround();
    UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
    Fly();
}

void Rocket::Fly() {
    if (_boosting && _rigidbodyInterface)
        _rigidbodyInterface->AddForce(Vector3::up() * FlyForce * Time::deltaTime());
}

// Scales the whole vector, so the cap keeps the direction: (6, 8, 0) has length 10 and becomes (3,
// 4, 0) with a maximum of 5. Slower movement is left untouched.
void Rocket::FixedUpdate() {
    if (!_rigidbodyInterface) return;
    const Vector3 v = _rigidbodyInterface->Velocity();
    if (v.Magnitude() > MaximumVelocity) _rigidbodyInterface->SetVelocity(v.Normalized() * MaximumVelocity);
}

// --- cave racer --------------------------------------------------------------------------------

void CaveRacer::Start() {
    Rocket::Start();
    if (ActualRocket) {
        // HandleOrientation rewrites x alone, so the y and z angles read here are the ones the
        // model keeps.
        _newAngle = ActualRocket->transform()->localEulerAngles();
        // Set after the base Start, so the animator on the rocket model is the one that stays in
        // _animator.
        _animator = Ref<Animator>(ActualRocket->GetComponent<Animator>());
    }
}

// A press boosts during the run, or starts the run and boosts at once; in other states it is
// ignored. The in-progress test comes first, so a press that starts the level passes through one
// branch only. Releasing is not filtered, so the boost flag clears in any state.
void CaveRacer::MainActionStart() {
    GameManager* game = GameManager::Instance();
    if (game->Status() == GameStatus::GameInProgress) Rocket::MainActionStart();
    if (game->Status() == GameStatus::BeforeGameStart) {
        if (LevelManager* level = Level()) level->LevelStart();
        Rocket::MainActionStart();
    }
}

void CaveRacer::Update() {
    // The base update must run before the two handlers, so that they show this frame's state.
    Rocket::Update();
    HandleOrientation();
    HandleReactors();
}

void CaveRacer::HandleOrientation() {
    const float dt = Time::deltaTime();
    const Vector3 v = _rigidbodyInterface ? _rigidbodyInterface->Velocity() : Vector3::zero();
    const float climb = v.y / 3 * 0.8f;
    // The fixed second argument of 5 keeps the pitch between -90 and 90 degrees. A climb speed of
    // 5 gives 5 / 3 * 0.8 = 1.33 and a pitch of about 15 degrees.
    const float pitch = std::atan2(climb, 5.0f) * Mathf::Rad2Deg;
    if (RocketContainer) {
        Transform* container = RocketContainer->transform();
        container->SetRotation(Quaternion::Slerp(container->rotation(),
                                                 Quaternion::AngleAxis(pitch, Vector3::forward()),
                                                 Mathf::Clamp01(dt * _verticalRotationSpeed)));
    }
    // At a climb speed of 5 the target is 15 degrees, or 375 while rolling. When the flag drops,
    // the target falls by 360 and the angle eases back down.
    _horizontalRotationTarget = v.y * 3 + (_barrelRolling ? 360.0f : 0.0f);
    // The angle accumulates in _newAngle instead of being read back from the transform, so it can
    // pass 360 during a roll without wrapping.
    _newAngle.x =
        Mathf::Lerp(_newAngle.x, _horizontalRotationTarget, Mathf::Clamp01(dt * _horizontalRotationSpeed));
    if (ActualRocket) ActualRocket->transform()->SetLocalEulerAngles(_newAngle);
}

void CaveRacer::HandleReactors() {
    const float size = _boosting ? 2.0f : 1.0f;
    if (ReactorLeft) ReactorLeft->startSize = size;
    if (ReactorRight) ReactorRight->startSize = size;
}

void CaveRacer::TriggerEnter(GameObject*) {
    if (!_barrelRolling) StartRoutine(BarrelRoll(1));
}

// Only raises a flag; the turning is done by HandleOrientation. The 2.3 seconds give its easing
// time to finish: with 0.1 s frames and a rotation speed of 5, each of about 23 frames halves the
// remaining angle.
Routine CaveRacer::BarrelRoll(float delay) {
    co_await WaitForSeconds(delay);
    float elapsed = 0;
    while (elapsed < 2.3f) {
        _barrelRolling = true;
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    _barrelRolling = false;
}

// Each effect is optional, and a missing one does not keep Rocket::Die from running at the end.
// The position is read once, so explosion and sound share it.
void CaveRacer::Die() {
    const Vector3 at = transform()->position();
    if (Explosion) Instantiate(Explosion.get(), at, Quaternion::identity());
    if (SoundManager* sound = FindObjectOfType<SoundManager>(); sound && DeathSoundFx)
        sound->PlaySound(DeathSoundFx.get(), at);
    if (GameObject* camera = run_links::MainCamera())
        if (auto* behaviour = camera->GetComponent<CameraBehavior>()) behaviour->Shake(DeathShakeVector);
    Rocket::Die();
}

// --- wingman -----------------------------------------------------------------------------------

void CaveRacerSquaddie::Start() {
    _initialPosition = transform()->position();
}

void CaveRacerSquaddie::OnEnable() {
    EventRegister::HFEventStartListening<HFGameEvent>(this);
}

void CaveRacerSquaddie::OnDisable() {
    EventRegister::HFEventStopListening<HFGameEvent>(this);
}

void CaveRacerSquaddie::OnHFEvent(HFGameEvent gameEvent) {
    if (gameEvent.EventName == "GameStart") GameStart();
    if (gameEvent.EventName == "PlayableCharactersInstantiated") Initialize();
}

void CaveRacerSquaddie::Initialize() {
    StartRoutine(SetupSquaddies());
}

Routine CaveRacerSquaddie::SetupSquaddies() {
    // The random value serves as the start delay too, so wingmen set up at different moments.
    followSpeedDifference = Random::Range(0.1f, 1.0f);
    co_await WaitForSeconds(followSpeedDifference);
    // An empty herd leaves the wingman without a leader to hover for.
    _target.reset();
    LevelManager* level = LevelManager::Existing();
    // Only the first character counts as leader. If it has no CaveRacer, _target stays empty and
    // Update skips Patrol.
    if (level && !level->CurrentPlayableCharacters.empty() && level->CurrentPlayableCharacters.front())
        _target = Ref<CaveRacer>(level->CurrentPlayableCharacters.front()->GetComponent<CaveRacer>());
    // The depth becomes the frequency of the vertical bob in Patrol, so wingmen at different z
    // move out of step; at z = 0 the sine stays 0 and there is no bob.
    initialDifference = transform()->position().z;
}

void CaveRacerSquaddie::Update() {
    if (_target) Patrol();
}

void CaveRacerSquaddie::Patrol() {
    if (!_patrolling) return;
    const float t = Time::time();
    const Vector3 position = transform()->position();
    // The offset is taken from the current position, not from the leader's. With FollowSpeed 2 the
    // sideways part reaches 0.2 at most, and a 0.02 s frame covers 4% of the way.
    _newPosition = position + Vector3(0, std::sin(t * initialDifference), 0) +
                   Vector3(std::sin(t) * FollowSpeed / 10, 0, 0);
    transform()->SetPosition(
        Vector3::Lerp(position, _newPosition, Mathf::Clamp01(Time::deltaTime() * FollowSpeed)));
}

void CaveRacerSquaddie::GameStart() {
    StartRoutine(SquadEvac(5));
}

Routine CaveRacerSquaddie::SquadEvac(float delay) {
    co_await WaitForSeconds(delay);
    // Each step covers a fraction of what is left, so the exact spot is approached but not
    // reached; the 0.1 tolerance is what ends the loop.
    while (Vector3::Distance(transform()->position(), HidingPlace) > 0.1f) {
        transform()->SetPosition(
            Vector3::Lerp(transform()->position(), HidingPlace, Mathf::Clamp01(Time::deltaTime() * 0.2f)));
        co_await NextFrame();
    }
    co_await WaitForSeconds(45);
}

Routine CaveRacerSquaddie::SquadCome(float stayDuration) {
    _patrolling = true;
    while (Vector3::Distance(transform()->position(), _initialPosition) > 0.1f) {
        transform()->SetPosition(
            Vector3::Lerp(transform()->position(), _initialPosition, Mathf::Clamp01(Time::deltaTime())));
        co_await NextFrame();
    }
    co_await WaitForSeconds(stayDuration);
    StartRoutine(SquadEvac(1));
}
