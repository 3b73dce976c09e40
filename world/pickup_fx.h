#pragma once
// The sounds and effect templates of the pickups and moving obstacles, asked of the sound and
// effects hubs. Each does nothing (or gives null) without a hub or without the clip or template.

#include <cstddef>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace pickup_fx {

// Sounds.
void ExtraJump(float duration);
void Invulnerability(float duration);
// Element 0 of the hub's `PowerUps` at the main camera, whatever the mute settings.
void Reshape();
void Cake();
void Coins();
void ColorBall();
void Punch();
// `spikesAudio` at that point.
void Spikes(const engine::Vector3& at);

// Effect templates of the effects hub.
engine::GameObject* IdleMatch(int colourId);
engine::GameObject* CollectMatch();
engine::GameObject* IdlePowerUp(size_t i);
engine::GameObject* CollectCoin();
engine::GameObject* ColorBallEffect();
engine::GameObject* SpikesDust();

}  // namespace pickup_fx
