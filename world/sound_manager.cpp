// SoundManager and the background-music components.

#include "world/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

using namespace engine;

// With MusicOn false the call changes nothing, so music already playing goes on. With it true, a
// null source stops the current music and clears it. The volume is read once here; a later change
// of MusicVolume does not reach the source by itself.
void SoundManager::PlayBackgroundMusic(AudioSource* Music) {
    if (!MusicOn) return;
    if (_backgroundMusic) _backgroundMusic->Stop();
    _backgroundMusic = Ref<AudioSource>(Music);
    if (!Music) return;
    Music->SetVolume(MusicVolume);
    Music->SetLoop(true);
    Music->Play();
}

AudioSource* SoundManager::GetBackgroundMusic() {
    return _backgroundMusic.get();
}

// The returned source sits on the temporary object and goes away with it, so a caller must not
// keep the raw pointer beyond the clip's length.
AudioSource* SoundManager::PlaySound(AudioClip* Sfx, const Vector3& Location) {
    if (!SfxOn || !Sfx) return nullptr;
    GameObject* temp = GameObject::Create("TempAudio");
    temp->transform()->SetPosition(Location);
    auto* source = temp->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(Ref<AudioClip>(Sfx));
    source->SetVolume(SfxVolume);
    source->Play();
    Destroy(temp, Sfx->length());
    return source;
}

bool sound_detail::StartBackgroundMusic(GameObject* owner, const Ref<AudioClip>& clip,
                                        Ref<AudioSource>& source) {
    SoundManager* manager = SoundManager::Instance();
    AudioSource* playing = manager->GetBackgroundMusic();
    // Checked before a source is added, so the same clip carries on without a restart. A null clip
    // never counts as already playing.
    if (playing && clip && playing->clip() == clip) return false;
    auto* added = owner->AddComponent<AudioSource>();
    added->SetPlayOnAwake(false);
    added->SetSpatialBlend(0);
    added->SetLoop(true);
    added->SetClip(clip);
    source = Ref<AudioSource>(added);
    manager->PlayBackgroundMusic(added);
    // True means that a source was added, not that it is heard: with MusicOn off the manager
    // ignores it.
    return true;
}

void BackgroundMusic::Start() {
    // The result is ignored: when the clip already plays, this object stays, with _source empty.
    sound_detail::StartBackgroundMusic(gameObject(), SoundClip, _source);
}

void PersistentBackgroundMusic::Start() {
    // An object whose clip already plays has added no source, so it can go without cutting the
    // music.
    if (!sound_detail::StartBackgroundMusic(gameObject(), SoundClip, _source)) Destroy(gameObject());
}

namespace {

const auto regSoundManager = ComponentType<SoundManager>("SoundManager")
                                 .Field("MusicOn", &SoundManager::MusicOn)
                                 .Field("SfxOn", &SoundManager::SfxOn)
                                 .Field("MusicVolume", &SoundManager::MusicVolume, 0.0f, 1.0f)
                                 .Field("SfxVolume", &SoundManager::SfxVolume, 0.0f, 1.0f);
const auto regBackgroundMusic =
    ComponentType<BackgroundMusic>("BackgroundMusic").Field("SoundClip", &BackgroundMusic::SoundClip);
const auto regPersistentMusic = ComponentType<PersistentBackgroundMusic>("PersistentBackgroundMusic")
                                    .Field("SoundClip", &PersistentBackgroundMusic::SoundClip);

}  // namespace
