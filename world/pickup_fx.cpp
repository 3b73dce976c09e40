/*
 * Routes each pickup's sound or effect request to the hub that RunHost returns at that moment; no
 * hub pointer is kept here between calls. The sound functions play at once. The template functions
 * hand back the hub's own object, so a caller makes its copy from that and leaves the template as
 * it is.
 */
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
    // Plays the clip directly instead of through a hub method, so the list is checked first:
    // without clips there is no element 0 to read.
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

namespace {
VFXControll* Vfx() {
    return RunHost::Get().Vfx();
}
GameObject* Element(const std::vector<VFXControll::Template>& list, size_t i) {
    // An index past the end gives null, so a short list means a missing effect and not a bad read.
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

GameObject* IdleMatch(int colourId) {
    VFXControll* vfx = Vfx();
    // Negative ids are turned away before the cast, which would wrap -1 to a huge index.
    return vfx && colourId >= 0 ? Element(vfx->idleMatch, static_cast<size_t>(colourId)) : nullptr;
}
GameObject* CollectMatch() {
    VFXControll* vfx = Vfx();
    return vfx ? vfx->collectMatch.get() : nullptr;
}
GameObject* IdlePowerUp(size_t i) {
    VFXControll* vfx = Vfx();
    return vfx ? Element(vfx->idlePowerUp, i) : nullptr;
}
GameObject* CollectCoin() {
    VFXControll* vfx = Vfx();
    return vfx ? vfx->collectCoin.get() : nullptr;
}
GameObject* ColorBallEffect() {
    VFXControll* vfx = Vfx();
    return vfx ? vfx->colorBalleffect.get() : nullptr;
}
GameObject* SpikesDust() {
    VFXControll* vfx = Vfx();
    return vfx ? vfx->spikesDust.get() : nullptr;
}

}  // namespace pickup_fx
