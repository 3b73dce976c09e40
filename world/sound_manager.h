#pragma once
// The kit's music and sound player: SoundManager (kept across scene loads) plays the background
// music that a scene's BackgroundMusic hands it, and one-shot sounds as short-lived objects.
// BackgroundMusic: the newest copy wins; PersistentBackgroundMusic: the first copy survives.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "run/base/singleton.h"

class SoundManager : public PersistentSingleton<SoundManager> {
public:
    bool MusicOn = true;
    bool SfxOn = true;
    float MusicVolume = 0.3f;
    float SfxVolume = 1.0f;
    engine::Ref<engine::AudioSource> _backgroundMusic;

    virtual void PlayBackgroundMusic(engine::AudioSource* Music);
    virtual engine::AudioSource* GetBackgroundMusic();
    // A "TempAudio" object at the point playing the clip, gone after the clip's length; null
    // while sound effects are off (or without a clip).
    virtual engine::AudioSource* PlaySound(engine::AudioClip* Sfx, const engine::Vector3& Location);
};

namespace sound_detail {
// Hands a new looping music source with the clip to the sound manager, unless that clip already
// plays; returns false when it already played.
bool StartBackgroundMusic(engine::GameObject* owner, const engine::Ref<engine::AudioClip>& clip,
                          engine::Ref<engine::AudioSource>& source);
}  // namespace sound_detail

class BackgroundMusic : public PersistentHumbleSingleton<BackgroundMusic> {
public:
    engine::Ref<engine::AudioClip> SoundClip;
    engine::Ref<engine::AudioSource> _source;
    void Start() override;
};

class PersistentBackgroundMusic : public PersistentSingleton<PersistentBackgroundMusic> {
public:
    engine::Ref<engine::AudioClip> SoundClip;
    engine::Ref<engine::AudioSource> _source;
    void Start() override;
};
