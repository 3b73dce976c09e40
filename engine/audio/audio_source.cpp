/*
 * Plays one main voice plus any number of overlapping one-shots through the audio module, which
 * holds the voices. The component keeps just the main voice's id (0 when there is none), a paused
 * flag and a start time waiting for the next Play. Methods that need the module look it up on each
 * call and do without it when it is null.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

// Registration is a side effect of initialising this constant. The strings are the keys by which
// scene data sets fields and CallMethod finds methods, so renaming one breaks data that uses it.
const bool AudioSource::kRegistered = [] {
    ComponentType<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("minDistance", &AudioSource::minDistance_)
        .Field("maxDistance", &AudioSource::maxDistance_)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
    return true;
}();

void AudioSource::Awake() {
    // Scene data sets the fields directly; hold them to their ranges as the setters do.
    SetVolume(volume_);
    SetPitch(pitch_);
    SetSpatialBlend(spatialBlend_);
    SetMinDistance(minDistance_);
    SetMaxDistance(maxDistance_);
}

void AudioSource::OnEnable() {
    // Runs on every enable, so re-enabling plays again. OnDisable cleared the start time, so that
    // is from 0 unless SetTime was called in between.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(const Ref<AudioClip>& clip) {
    if (clip_ == clip) return;
    // Stop also clears a time set earlier, so SetTime has to come after SetClip.
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
}

void AudioSource::SetPitch(float p) {
    pitch_ = Mathf::Clamp(p, 0.0f, 3.0f);
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    // The voice got its own loop flag at Start, so a running one must be updated too.
    if (AudioModule* m = AudioModule::Get())
        if (AudioVoice* v = m->Find(mainVoice_)) v->loop = on;
}

void AudioSource::Play() {
    AudioModule* m = AudioModule::Get();
    if (!m) return;
    if (!isActiveAndEnabled()) {
        if (!warnedDisabled_)
            Log::Warning(Str("AudioSource on '", name(), "': cannot play while disabled or inactive"));
        warnedDisabled_ = true;
        return;
    }
    // SetTime(2) while stopped makes the next Play start at 2 s; a Play that replaces a main voice
    // starts at 0.
    double from = pendingTime_;
    if (mainVoice_) {
        m->StopVoice(mainVoice_);
        mainVoice_ = 0;
        from = 0;
    }
    paused_ = false;
    m->SetPaused(*this, false);
    pendingTime_ = 0;
    // Checked this late so that Play without a clip still ends the old voice and clears the pause.
    if (!clip_) return;
    mainVoice_ = m->Start(*this, *clip_, from, loop_, 1.0f, false);
}

void AudioSource::Pause() {
    if (AudioModule* m = AudioModule::Get()) m->SetPaused(*this, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioModule* m = AudioModule::Get()) m->SetPaused(*this, false);
}

void AudioSource::Stop() {
    if (AudioModule* m = AudioModule::Get()) m->StopAll(*this);
    mainVoice_ = 0;
    paused_ = false;
    pendingTime_ = 0;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    AudioModule* m = AudioModule::Get();
    if (!m || !clip) return;
    if (!isActiveAndEnabled()) {
        if (!warnedDisabled_)
            Log::Warning(Str("AudioSource on '", name(), "': cannot play while disabled or inactive"));
        warnedDisabled_ = true;
        return;
    }
    // The returned id is dropped, so mainVoice_ is untouched. The scale has a floor but no
    // ceiling: -1 becomes 0, 1.5 passes unchanged.
    m->Start(*this, *clip, 0, false, std::max(volumeScale, 0.0f), true);
}

bool AudioSource::isPlaying() const {
    const AudioModule* m = AudioModule::Get();
    return m && m->AnyPlaying(*this);
}

float AudioSource::time() const {
    AudioModule* m = AudioModule::Get();
    if (const AudioVoice* v = m ? m->Find(mainVoice_) : nullptr) return static_cast<float>(v->time);
    return static_cast<float>(pendingTime_);
}

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->exactLength() : 0.0;
    // For a 10 s clip, 12 becomes 10 and -1 becomes 0; with no clip the result is 0.
    const double t = length > 0 ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
    AudioModule* m = AudioModule::Get();
    if (m && m->Find(mainVoice_)) {
        m->Seek(mainVoice_, t);
    } else {
        pendingTime_ = t;
    }
}

// Resets the same fields as Stop but leaves the module alone, so one-shots still sounding are not
// cut off.
void AudioSource::OnMainVoiceEnded() {
    mainVoice_ = 0;
    paused_ = false;
    pendingTime_ = 0;
}

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume) {
    AudioModule* m = AudioModule::Get();
    if (!clip || !m) return;
    GameObject* g = GameObject::Create("One shot audio");
    g->transform()->SetPosition(position);
    auto* s = g->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    s->SetSpatialBlend(1.0f);
    s->SetVolume(volume);
    // Comes after SetClip because Play starts nothing without a clip.
    s->Play();
    m->AddTemporary(g);
}

}  // namespace engine
