#pragma once
// PickableObject: a pickup a herd member takes by touching it (effect, sound, the pickup's own
// action, then it hides); Coin adds points, SpeedBonus speeds the run up for a while.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class PickableObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> PickEffect;
    engine::Ref<engine::AudioClip> PickSoundFx;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerEnter(engine::Collider* other) override;
    virtual void TriggerEnter(engine::GameObject* collider);
    virtual void ObjectPicked() {}
};

class Coin : public PickableObject {
public:
    int PointsToAdd = 10;

    void ObjectPicked() override;
};

class SpeedBonus : public PickableObject {
public:
    float SpeedFactor = 2;
    float EffectDuration = 5;

    void ObjectPicked() override;
};
