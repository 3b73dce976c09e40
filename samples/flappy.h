#pragma once
// Flappy: a character held still until the game starts, then flapping upward on the main action
// with a cooldown between flaps. Dragon: a Flappy that starts with a flickering immunity and
// explodes on its first grounded frame.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "run/base/hf_event_manager.h"
#include "run/playable_character.h"

namespace engine {
class Animator;
}

class Flappy : public PlayableCharacter, public HFEventListener<HFGameEvent> {
public:
    engine::Vector3 FlapForce;
    float CooldownBetweenFlaps = 0;
    bool _jumping = false;
    float _lastFlapTime = 0;

    void Awake() override;
    void Update() override;
    void MainActionStart() override;
    void MainActionEnd() override {}
    void UpdateAllAnimators() override;
    virtual void GameStart();
    void OnHFEvent(HFGameEvent gameEvent) override;
    void OnEnable() override;
    void OnDisable() override;
};

class Dragon : public Flappy {
public:
    engine::Ref<engine::GameObject> Flame;
    engine::Ref<engine::GameObject> Explosion;
    float StartImmunityDuration = 3.5f;
    engine::Ref<engine::Animator> _flameAnimator;

    void Awake() override;
    void Start() override;
    void UpdateAllAnimators() override;
    void Update() override;
};
