#include "world/pickup_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

namespace pickup_fx {

namespace {
SFXControll* Sfx() {
    return RunHost::Get().Sfx();
}
}  // namespace

void ExtraJump(float duration) {
    if (SFXControll* sfx = Sfx()) sfx->PlayExtraJump(duration);
}
void Invulnerability(float duration) {
    if (SFXControll* sfx = Sfx()) sfx->PlayInvulnerability(duration);
}
void Reshape() {
    SFXControll* sfx = Sfx();
    if (sfx && !sfx->PowerUps.empty()) world_links::PlayAtCamera(sfx->PowerUps[0].get(), 1);
}
void Cake() {
    if (SFXControll* sfx = Sfx()) sfx->PlayCake();
}
void Coins() {
    if (SFXControll* sfx = Sfx()) sfx->PlayCoins();
}
void ColorBall() {
    if (SFXControll* sfx = Sfx()) sfx->PlayColorBallSounds();
}
void Punch() {
    if (SFXControll* sfx = Sfx()) sfx->Punch();
}
void Spikes(const Vector3& at) {
    SFXControll* sfx = Sfx();
    if (sfx && sfx->spikesAudio) AudioSource::PlayClipAtPoint(sfx->spikesAudio, at, 1);
}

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
