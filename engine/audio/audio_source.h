#pragma once
// AudioSource: plays clips on its object. Fields set by scene data: "clip", "volume", "pitch",
// "loop", "spatialBlend" (0 = heard the same everywhere, 1 = fades with the distance to the
// listener), "playOnAwake", "minDistance", "maxDistance". Playback time runs on the unscaled clock
// (a time scale of 0 does not stop sound; AudioListener::SetPause does), the same with or without
// an audio device.

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Component {
public:
    const Ref<AudioClip>& clip() const { return clip_; }
    // A new clip stops what the source was playing.
    void SetClip(const Ref<AudioClip>& clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [0, 3]; the clip plays pitch times as fast
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b) { spatialBlend_ = Mathf::Clamp01(b); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d) { minDistance_ = std::max(d, 0.01f); }
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d) { maxDistance_ = std::max(d, 0.01f); }

    // From the start (or from a time set while stopped); restarts a playing clip.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays a clip over whatever the source plays, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    // Playing and not paused (one-shots count).
    bool isPlaying() const;
    // The play position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);

    // A temporary object "One shot audio" at the point, spatial, destroyed when the clip ends.
    // A null clip plays nothing.
    static void PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // For the audio module.
    int mainVoice() const { return mainVoice_; }
    void OnMainVoiceEnded();

private:
    static const bool kRegistered;

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    bool playOnAwake_ = true;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    int mainVoice_ = 0;
    bool paused_ = false;
    double pendingTime_ = 0;  // a time set while stopped: where the next Play starts
    bool warnedDisabled_ = false;
};

}  // namespace engine
