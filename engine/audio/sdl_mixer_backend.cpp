// The SDL2_mixer audio back end: 44.1 kHz stereo, 32 mixing channels; each clip is decoded whole
// into a chunk (Mix_LoadWAV reads WAV and Ogg Vorbis) when it is prepared or first played.
// Limits: pitch is made by resampling a copy of the clip (cached per pitch, in hundredths); a seek
// plays a view into the chunk, and a looping voice started part-way loops whole from the next pass
// (a frame's gap at most, once); no panning; more than 32 voices at once are tracked but silent.
// Dependencies: SDL2 (audio subsystem), SDL2_mixer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr size_t kMaxPitchCopies = 16;

// Bumped by SDL_mixer (audio thread, or inside Mix_HaltChannel) when a channel stops, so a voice
// can tell whether its channel still plays its sound or has been handed to another.
std::array<std::atomic<uint32_t>, kChannels> g_finished{};
// Bumped at every open: a clip decoded for an earlier device is decoded again.
int g_deviceGeneration = 0;

void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) g_finished[channel].fetch_add(1);
}

struct PitchedChunk {
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
};

class SdlClip;
// Clips decoded for the open device, freed with it if they outlive it.
std::set<SdlClip*> g_clips;

class SdlClip : public ClipOutput {
public:
    SdlClip(Mix_Chunk* c, int generation) : chunk(c), generation(generation) { g_clips.insert(this); }
    ~SdlClip() override {
        g_clips.erase(this);
        Free();
    }
    void Free() {
        for (auto& [key, p] : pitched) Mix_FreeChunk(p.chunk);
        pitched.clear();
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_Chunk* chunk;
    int generation;
    std::map<int, PitchedChunk> pitched;
};

struct Voice {
    SdlClip* clip = nullptr;
    Mix_Chunk* base = nullptr;  // the chunk at the voice's pitch
    Mix_Chunk* view = nullptr;  // owned: a part-way start into base
    int channel = -1;
    uint32_t generation = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool loopPending = false;  // started part-way: loop whole once the view has played
    bool paused = false;
};

class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {}
    ~SdlMixerBackend() override {
        for (auto& [id, v] : voices_) Release(v);
        Mix_HaltChannel(-1);
        for (SdlClip* c : g_clips) c->Free();
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "sdl_mixer"; }
    bool audible() const override { return true; }

    void Prepare(AudioClip& clip) override { Output(clip); }

    int Start(AudioClip& clip, double time, float pitch, float volume, bool loop) override {
        Voice v;
        v.clip = Output(clip);
        v.volume = volume;
        v.loop = loop;
        v.pitch = pitch;
        const int id = next_++;
        if (v.clip) Play(v, time);
        voices_[id] = v;
        return id;
    }

    void Stop(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        Release(it->second);
        voices_.erase(it);
    }

    void SetPaused(int id, bool paused) override {
        auto it = voices_.find(id);
        if (it == voices_.end() || it->second.paused == paused) return;
        it->second.paused = paused;
        if (!Owned(it->second)) return;
        if (paused) {
            Mix_Pause(it->second.channel);
        } else {
            Mix_Resume(it->second.channel);
        }
    }

    void SetVolume(int id, float volume) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        it->second.volume = volume;
        if (Owned(it->second)) Mix_Volume(it->second.channel, ToMixVolume(volume));
    }

    void Restart(int id, double time, float pitch) override {
        auto it = voices_.find(id);
        if (it == voices_.end() || !it->second.clip) return;
        Voice& v = it->second;
        Release(v);
        v.pitch = pitch;
        Play(v, time);
    }

    void Tick() override {
        for (auto& [id, v] : voices_) {
            if (v.channel < 0 || Owned(v)) continue;
            // The channel finished (or was taken): free the view; a part-way looping start goes on whole.
            const bool relooping = v.loopPending && v.base;
            FreeView(v);
            v.channel = -1;
            if (relooping) {
                v.loopPending = false;
                Begin(v, v.base, -1);
            }
        }
    }

private:
    static int ToMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    static bool Owned(const Voice& v) {
        return v.channel >= 0 && g_finished[v.channel].load() == v.generation;
    }

    SdlClip* Output(AudioClip& clip) {
        if (auto* out = dynamic_cast<SdlClip*>(clip.output()); out && out->generation == g_deviceGeneration)
            return out;
        if (clip.file().empty() || clip.outputFailed()) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
        if (!chunk) {
            Log::Error(Str("Audio: could not decode ", clip.file(), ": ", Mix_GetError()));
            clip.SetOutputFailed();
            return nullptr;
        }
        auto out = std::make_unique<SdlClip>(chunk, g_deviceGeneration);
        SdlClip* raw = out.get();
        clip.SetOutput(std::move(out));
        return raw;
    }

    int FrameBytes() const { return channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8); }

    // The clip resampled to a pitch (linear interpolation; 16-bit output formats only).
    Mix_Chunk* AtPitch(SdlClip& clip, float pitch) {
        const int key = static_cast<int>(std::lround(pitch * 100.0f));
        if (key == 100 || format_ != AUDIO_S16SYS) return clip.chunk;
        if (key <= 0) return nullptr;
        if (auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second.chunk;
        if (clip.pitched.size() >= kMaxPitchCopies) {
            Mix_FreeChunk(clip.pitched.begin()->second.chunk);
            clip.pitched.erase(clip.pitched.begin());
        }
        const double step = key / 100.0;
        const auto* src = reinterpret_cast<const int16_t*>(clip.chunk->abuf);
        const size_t inFrames = clip.chunk->alen / FrameBytes();
        const size_t outFrames = static_cast<size_t>(inFrames / step);
        PitchedChunk p;
        p.data.resize(outFrames * FrameBytes());
        auto* dst = reinterpret_cast<int16_t*>(p.data.data());
        for (size_t i = 0; i < outFrames; ++i) {
            const double at = i * step;
            const size_t i0 = static_cast<size_t>(at);
            const size_t i1 = std::min(i0 + 1, inFrames - 1);
            const double f = at - i0;
            for (int c = 0; c < channels_; ++c) {
                const double a = src[i0 * channels_ + c], b = src[i1 * channels_ + c];
                dst[i * channels_ + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
            }
        }
        p.chunk = Mix_QuickLoad_RAW(p.data.data(), static_cast<Uint32>(p.data.size()));
        if (!p.chunk) return clip.chunk;
        Mix_Chunk* chunk = p.chunk;
        clip.pitched.emplace(key, std::move(p));
        return chunk;
    }

    void Play(Voice& v, double time) {
        v.base = AtPitch(*v.clip, v.pitch);
        if (!v.base) return;  // pitch 0: nothing moves, nothing sounds
        const int frameBytes = FrameBytes();
        const double outSeconds = time / std::max(v.pitch, 0.01f);
        const Uint32 offset = static_cast<Uint32>(outSeconds * frequency_) * frameBytes;
        if (offset > 0 && offset < v.base->alen) {
            v.view = Mix_QuickLoad_RAW(v.base->abuf + offset, v.base->alen - offset);
            v.loopPending = v.loop;
            Begin(v, v.view ? v.view : v.base, v.view ? 0 : (v.loop ? -1 : 0));
        } else {
            Begin(v, v.base, v.loop ? -1 : 0);
        }
    }

    void Begin(Voice& v, Mix_Chunk* chunk, int loops) {
        v.channel = Mix_PlayChannel(-1, chunk, loops);
        if (v.channel < 0 || v.channel >= kChannels) {
            v.channel = -1;  // every channel busy: this voice stays silent
            return;
        }
        v.generation = g_finished[v.channel].load();
        Mix_Volume(v.channel, ToMixVolume(v.volume));
        if (v.paused) Mix_Pause(v.channel);
    }

    void FreeView(Voice& v) {
        if (v.view) Mix_FreeChunk(v.view);
        v.view = nullptr;
    }

    void Release(Voice& v) {
        if (Owned(v)) Mix_HaltChannel(v.channel);
        v.channel = -1;
        FreeView(v);
    }

    int frequency_;
    Uint16 format_;
    int channels_;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Ogg support may come from a plug-in library; WAV works without it.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(Str("Audio: no Ogg Vorbis decoder (", Mix_GetError(), "); Ogg clips stay silent"));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    for (auto& f : g_finished) f.store(0);
    Mix_ChannelFinished(OnChannelFinished);
    ++g_deviceGeneration;
    return std::make_unique<SdlMixerBackend>(frequency, format, channels);
}

}  // namespace engine
