#pragma once
// The timed power-ups and the cake: a member's touch plays the pickup's sound and collect effect,
// hands the effect to the level manager and hides the pickup.
//   Pow_01  extra jumps for a while        (members tagged "Player" only)
//   Pow_02  invulnerability for a while    (members tagged "Player" only)
//   Pow_03  a wider herd for a while       (members tagged "Player" only)
//   CakePow several members at once        (also members tagged "Invulnerability")

#include "engine/core/component.h"

class PowerUpPickup : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    virtual void destroyMatchObject();

protected:
    virtual bool Accepts(const engine::GameObject* member) const;
    virtual void PlaySound() {}
    // Element of the effects hub's `collectPowerUp`.
    virtual size_t CollectEffect() const { return 0; }
    virtual void Apply() = 0;
    // Extra jumps and invulnerability put a trail on the leader that the level manager tracks.
    virtual bool TracksTrail() const { return false; }
};

class Pow_01 : public PowerUpPickup {
public:
    int extraJumps = 2;
    float durationSeconds = 4;

protected:
    void PlaySound() override;
    void Apply() override;
    bool TracksTrail() const override { return true; }
};

class Pow_02 : public PowerUpPickup {
public:
    float durationSeconds = 4;

protected:
    void PlaySound() override;
    size_t CollectEffect() const override { return 1; }
    void Apply() override;
    bool TracksTrail() const override { return true; }
};

class Pow_03 : public PowerUpPickup {
public:
    float swarmShapeModifier = 0.5f;
    float durationSeconds = 4;

    void Start() override;

protected:
    void PlaySound() override;
    size_t CollectEffect() const override { return 2; }
    void Apply() override;
};

class CakePow : public PowerUpPickup {
public:
    // Both come from the template.
    int amountCharacters = 0;
    float delay = 0;

protected:
    bool Accepts(const engine::GameObject* member) const override;
    void PlaySound() override;
    void Apply() override;
};
