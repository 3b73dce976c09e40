#include "world/pickup_fx.h"

#include "engine/core/game_object.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace pickup_fx {

void ExtraJump(float) {}
void Invulnerability(float) {}
void Reshape() {}
void Cake() {}
void Coins() {}
void ColorBall() {}
void Punch() {}
void Spikes(const Vector3&) {}

GameObject* IdleMatch(int) {
    return nullptr;
}
GameObject* CollectMatch() {
    return nullptr;
}
GameObject* IdlePowerUp(size_t) {
    return nullptr;
}
GameObject* CollectCoin() {
    return nullptr;
}
GameObject* ColorBallEffect() {
    return nullptr;
}
GameObject* SpikesDust() {
    return nullptr;
}

}  // namespace pickup_fx
