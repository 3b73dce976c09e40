#pragma once
// The audio module of a world: every voice (a clip playing on a source), advanced once a frame
// after LateUpdate by the unscaled frame time x pitch; a voice ends when its clip time reaches the
// clip's length (a looping one wraps). It sends volume, pause and seeks to the back end, and
// destroys the temporary objects of AudioSource::PlayClipAtPoint when their clip ends.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {

struct AudioVoice {
    int id = 0;
    int backendId = 0;
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    double time = 0;
    float volumeScale = 1;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    int64_t startFrame = 0;
    // What the back end was last told.
    float sentVolume = -1;
    float sentPitch = 1;
    bool sentPaused = false;
};

class AudioModule : public WorldModule {
public:
    explicit AudioModule(World& world) : world_(world) {}
    ~AudioModule() override;
    ModulePlace Place() const override { return ModulePlace::Audio; }
    void LateUpdate() override;
    void OnComponentDestroying(Component* component) override;

    // The world's module (nullptr without a world).
    static AudioModule* Get();

    int Start(AudioSource& source, AudioClip& clip, double time, bool loop, float volumeScale, bool oneShot);
    void StopVoice(int id);
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    void Seek(int id, double time);
    AudioVoice* Find(int id);
    bool AnyPlaying(const AudioSource& source) const;
    void AddTemporary(GameObject* object) { temporaries_.emplace_back(object); }

    const std::vector<AudioVoice>& voices() const { return voices_; }

    float listenerVolume = 1;
    bool listenerPaused = false;
    std::vector<Ref<AudioListener>> listeners;

private:
    float SpatialGain(const AudioSource& source) const;
    void Send(AudioVoice& v, AudioSource& s, bool paused);

    World& world_;
    std::vector<AudioVoice> voices_;
    std::vector<Ref<GameObject>> temporaries_;
    int nextId_ = 1;
};

}  // namespace engine
