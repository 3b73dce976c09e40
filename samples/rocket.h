#pragma once
// More ways to steer than the herd's jump: LeftRightMove (pushed sideways while a button is
// held), Rocket (pushed up while the main action is held, speed capped), CaveRacer (a rocket that
// pitches with its climb, shows reactor flames, rolls after each trigger contact, starts the run
// with its first boost and dies with an explosion), and CaveRacerSquaddie, a wingman that hovers
// once the herd exists and flies off when the game starts.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "run/base/hf_event_manager.h"
#include "run/playable_character.h"

namespace engine {
class ParticleSystem;
}

class LeftRightMove : public PlayableCharacter {
public:
    float MoveSpeed = 5;

    void Update() override;
    void LeftOngoing() override;
    void RightOngoing() override;
};

class Rocket : public PlayableCharacter {
public:
    float FlyForce = 20;
    float MaximumVelocity = 5;
    bool _boosting = false;

    void Update() override;
    void MainActionStart() override;
    void MainActionEnd() override;
    void FixedUpdate() override;
    virtual void Fly();
};

class CaveRacer : public Rocket {
public:
    engine::Ref<engine::GameObject> RocketContainer;
    engine::Ref<engine::GameObject> ActualRocket;
    engine::Ref<engine::ParticleSystem> ReactorLeft;
    engine::Ref<engine::ParticleSystem> ReactorRight;
    engine::Ref<engine::GameObject> Explosion;
    engine::Vector3 DeathShakeVector{2, 2, 2};
    engine::Ref<engine::AudioClip> DeathSoundFx;
    float _horizontalRotationSpeed = 5;
    float _verticalRotationSpeed = 2;
    engine::Vector3 _newAngle;
    float _horizontalRotationTarget = 0;
    bool _barrelRolling = false;

    void Start() override;
    void Update() override;
    void Die() override;
    void MainActionStart() override;
    void TriggerEnter(engine::GameObject* collidingObject) override;
    virtual void HandleOrientation();
    virtual void HandleReactors();
    virtual engine::Routine BarrelRoll(float delay);
};

class CaveRacerSquaddie : public engine::Component, public HFEventListener<HFGameEvent> {
public:
    float FollowSpeed = 2;
    engine::Vector3 HidingPlace;
    engine::Ref<CaveRacer> _target;
    engine::Vector3 _newPosition;
    engine::Vector3 _initialPosition;
    float initialDifference = 0;
    float followSpeedDifference = 0;
    bool _patrolling = true;

    void Start() override;
    void Update() override;
    virtual void Patrol();
    virtual engine::Routine SquadEvac(float delay);
    virtual engine::Routine SquadCome(float stayDuration);
    virtual void Initialize();
    virtual engine::Routine SetupSquaddies();
    virtual void GameStart();
    void OnHFEvent(HFGameEvent gameEvent) override;
    void OnEnable() override;
    void OnDisable() override;
};
