/*
 * Runs the voices of a world and owns the process-wide audio device. Start adds a voice and tells
 * the back end; LateUpdate then advances clip times by the frame clock, ends or wraps voices, and
 * sends on what changed. The back end is never asked for a position, so timing is the same with
 * the null one. Each voice has two ids: its own, which callers use, and backendId, which is for
 * back end calls.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Empty until OpenDevice succeeds and again after CloseDevice; Backend() falls back to the null
// back end meanwhile.
std::unique_ptr<AudioBackend>& Device() {
    static std::unique_ptr<AudioBackend> device;
    return device;
}

AudioBackend& NullBackend() {
    static std::unique_ptr<AudioBackend> null = CreateNullAudioBackend();
    return *null;
}

const bool kModuleRegistered = [] {
    RegisterModuleFactory("audio", [](World& w) { return std::make_unique<AudioModule>(w); });
    return true;
}();

}  // namespace

// --- the process's back end ---------------------------------------------------------------------

bool AudioSystem::OpenDevice() {
    if (Device()) return true;
    // Later calls try the device again, but the warning is logged once per process.
    static bool reported = false;
    std::string error;
    Device() = CreateSdlMixerBackend(error);
    if (!Device()) {
        if (!reported) Log::Warning(Str("Audio: no audio device (", error, "); the game runs silent"));
        reported = true;
        return false;
    }
    Log::Info("Audio: sound on (SDL_mixer)");
    return true;
}

void AudioSystem::CloseDevice() {
    Device().reset();
}

AudioBackend& AudioSystem::Backend() {
    return Device() ? *Device() : NullBackend();
}

bool AudioSystem::deviceOpen() {
    return Device() != nullptr;
}

// --- the module ---------------------------------------------------------------------------------

AudioModule::~AudioModule() {
    // The back end belongs to the process and outlives this world, so it would go on playing these
    // voices if they were not stopped here.
    for (auto& v : voices_) AudioSystem::Backend().Stop(v.backendId);
}

AudioModule* AudioModule::Get() {
    World* w = World::Current();
    return w ? w->GetModule<AudioModule>() : nullptr;
}

int AudioModule::Start(AudioSource& source, AudioClip& clip, double time, bool loop, float volumeScale,
                       bool oneShot) {
    AudioVoice v;
    v.id = nextId_++;
    v.source = Ref<AudioSource>(&source);
    v.clip = Ref<AudioClip>(&clip);
    v.time = time;
    v.loop = loop;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.startFrame = world_.clock().frameCount;
    // The same product as in Send. The sent values record what the back end is told here, so the
    // next Send stays quiet unless something has changed.
    v.sentVolume = source.volume() * volumeScale * SpatialGain(source) * listenerVolume;
    v.sentPitch = source.pitch();
    v.sentPaused = listenerPaused;
    v.backendId = AudioSystem::Backend().Start(clip, time, v.sentPitch, v.sentVolume, loop);
    // The back end's Start takes no paused state, so a voice begun during a global pause is paused
    // straight after it.
    if (listenerPaused) AudioSystem::Backend().SetPaused(v.backendId, true);
    voices_.push_back(v);
    return v.id;
}

void AudioModule::StopVoice(int id) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != id) continue;
        AudioSystem::Backend().Stop(it->backendId);
        voices_.erase(it);
        return;
    }
}

// The ended callback is not called here or in StopVoice; it is for voices that LateUpdate
// finishes.
void AudioModule::StopAll(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->source.raw() == &source) {
            AudioSystem::Backend().Stop(it->backendId);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// Changes the flag alone; the back end hears of it from Send in the next LateUpdate.
void AudioModule::SetPaused(const AudioSource& source, bool paused) {
    for (auto& v : voices_)
        if (v.source.raw() == &source) v.paused = paused;
}

void AudioModule::Seek(int id, double time) {
    if (AudioVoice* v = Find(id)) {
        v->time = time;
        // Uses the pitch last sent. If the source's pitch has changed since, Send notices the
        // difference and restarts the voice with the new one.
        AudioSystem::Backend().Restart(v->backendId, time, v->sentPitch);
    }
}

// The pointer goes into the vector, so it must not be kept across a call that starts or stops a
// voice.
AudioVoice* AudioModule::Find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioModule::AnyPlaying(const AudioSource& source) const {
    for (auto& v : voices_)
        if (v.source.raw() == &source && !v.paused) return true;
    return false;
}

void AudioModule::OnComponentDestroying(Component* component) {
    if (auto* s = dynamic_cast<AudioSource*>(component)) StopAll(*s);
}

// Returns 1, meaning no attenuation, for a source with no spatial blend or when no listener is
// active.
float AudioModule::SpatialGain(const AudioSource& source) const {
    if (source.spatialBlend() <= 0) return 1;
    const AudioListener* listener = nullptr;
    for (auto& l : listeners)
        if (l && l->isActiveAndEnabled()) {
            listener = l.get();
            break;
        }
    if (!listener) return 1;
    // Logarithmic roll-off: full volume inside minDistance, then minDistance / distance, held
    // from maxDistance on.
    const float d = Vector3::Distance(source.transform()->position(), listener->transform()->position());
    const float minD = source.minDistance();
    // The upper bound is raised to at least minD because std::clamp needs its bounds in order.
    const float clamped = std::clamp(d, minD, std::max(minD, source.maxDistance()));
    const float attenuation = minD / clamped;
    // Example: minDistance 2 and distance 8 give an attenuation of 0.25; a spatial blend of 0.5
    // goes halfway from 1, to 0.625.
    return Mathf::LerpUnclamped(1.0f, attenuation, source.spatialBlend());
}

void AudioModule::Send(AudioVoice& v, AudioSource& s, bool paused) {
    AudioBackend& backend = AudioSystem::Backend();
    const float volume = s.volume() * v.volumeScale * SpatialGain(s) * listenerVolume;
    // The tolerance saves a back end call for changes too small to hear; sentVolume is left alone
    // then, so slow drifts still add up and get sent.
    if (std::fabs(volume - v.sentVolume) > 1e-4f) {
        v.sentVolume = volume;
        backend.SetVolume(v.backendId, volume);
    }
    if (s.pitch() != v.sentPitch) {
        v.sentPitch = s.pitch();
        backend.Restart(v.backendId, v.time, v.sentPitch);
    }
    if (paused != v.sentPaused) {
        v.sentPaused = paused;
        backend.SetPaused(v.backendId, paused);
    }
}

// Works in three steps: advance and end the voices, report the ended ones to their sources, then
// destroy temporary objects that no longer have a voice. Unscaled time keeps sound independent of
// the time scale.
void AudioModule::LateUpdate() {
    const double dt = world_.clock().unscaledDeltaTime;
    const int64_t frame = world_.clock().frameCount;
    std::vector<Ref<AudioSource>> ended;
    for (size_t i = 0; i < voices_.size();) {
        AudioVoice& v = voices_[i];
        AudioSource* s = v.source.get();
        AudioClip* clip = v.clip.get();
        bool done = !s || !clip;
        const bool paused = v.paused || listenerPaused;
        if (!done && !paused && v.startFrame != frame) {
            // A voice started this frame begins sounding with this frame's output.
            v.time += dt * s->pitch();
            const double length = clip->exactLength();
            if (v.time >= length) {
                if (v.loop && length > 0) {
                    // fmod keeps the overshoot, so loops do not drift: in a 1 s clip, 0.95 plus
                    // 0.1 goes on from 0.05. The length check above keeps a zero length out of
                    // fmod and ends such a voice.
                    v.time = std::fmod(v.time, length);
                } else {
                    done = true;
                }
            }
        }
        if (done) {
            AudioSystem::Backend().Stop(v.backendId);
            // Taken before the erase, which invalidates v. One-shots are left out, as they are not
            // the source's main voice.
            if (s && !v.oneShot) ended.push_back(v.source);
            voices_.erase(voices_.begin() + static_cast<long>(i));
            // The erase moved the next voice into slot i, so i must not advance.
            continue;
        }
        Send(v, *s, paused);
        ++i;
    }
    // Called after the loop because a callback may start or stop voices, which would upset the
    // iteration. The references are checked again, as an earlier callback may have destroyed a
    // source.
    for (auto& s : ended)
        if (s) s->OnMainVoiceEnded();
    for (auto it = temporaries_.begin(); it != temporaries_.end();) {
        GameObject* g = it->get();
        AudioSource* s = g ? g->GetComponent<AudioSource>() : nullptr;
        // Paused voices count too, so a global pause does not destroy a temporary object early.
        const bool sounding = s && std::any_of(voices_.begin(), voices_.end(),
                                               [s](const AudioVoice& v) { return v.source.raw() == s; });
        if (sounding) {
            ++it;
            continue;
        }
        if (g) world_.Destroy(g);
        it = temporaries_.erase(it);
    }
    AudioSystem::Backend().Tick();
}

}  // namespace engine
