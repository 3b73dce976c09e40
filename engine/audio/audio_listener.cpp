/*
 * Passes the global volume and pause through to the current world's AudioModule, and keeps that
 * module's list of enabled listeners up to date. The module reads these values when it updates its
 * voices.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_module.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {
const auto kRegistered = ComponentType<AudioListener>("AudioListener");
}

float AudioListener::volume() {
    const AudioModule* m = AudioModule::Get();
    return m ? m->listenerVolume : 1.0f;
}

// Without a module the value is dropped, and volume() goes on returning 1.
void AudioListener::SetVolume(float v) {
    if (AudioModule* m = AudioModule::Get()) m->listenerVolume = Mathf::Clamp01(v);
}

bool AudioListener::pause() {
    const AudioModule* m = AudioModule::Get();
    return m && m->listenerPaused;
}

// Sets one flag for the whole module and leaves the voices' own paused flags alone, so a source
// paused by itself stays paused when this is lifted.
void AudioListener::SetPause(bool paused) {
    if (AudioModule* m = AudioModule::Get()) m->listenerPaused = paused;
}

// Dead references are cleared out first, then this listener goes to the end. The list is thus in
// order of enabling, and a listener switched off and on again loses its place to the others.
void AudioListener::OnEnable() {
    if (AudioModule* m = AudioModule::Get()) {
        auto& l = m->listeners;
        l.erase(std::remove_if(l.begin(), l.end(), [](const Ref<AudioListener>& r) { return !r; }), l.end());
        l.emplace_back(this);
    }
}

void AudioListener::OnDisable() {
    if (AudioModule* m = AudioModule::Get()) {
        auto& l = m->listeners;
        l.erase(std::remove_if(l.begin(), l.end(),
                               [this](const Ref<AudioListener>& r) { return !r || r.get() == this; }),
                l.end());
    }
}

}  // namespace engine
