#pragma once
// Where sound goes. The audio module (audio_module.h) keeps every voice's playing state and clip
// time itself, from the frame clock, so the game behaves the same with or without a device; a back
// end only makes the voices audible. Two back ends, one per process: SDL2_mixer (the windowed game)
// and null (headless, tests, no device). The null one is the default; the window back end asks for
// the device with AudioSystem::OpenDevice().

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool audible() const { return false; }
    // Decodes a clip for output ahead of its first play (a no-op for the null back end).
    virtual void Prepare(AudioClip& clip) {}
    // Starts a voice at a clip time (seconds); returns its id (> 0).
    virtual int Start(AudioClip& clip, double time, float pitch, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // A seek or a pitch change of a running voice: go on from this clip time.
    virtual void Restart(int voice, double time, float pitch) = 0;
    // Once per frame, after the module's update.
    virtual void Tick() {}
};

std::unique_ptr<AudioBackend> CreateNullAudioBackend();
// nullptr, with the reason in error, when there is no audio device.
std::unique_ptr<AudioBackend> CreateSdlMixerBackend(std::string& error);

class AudioSystem {
public:
    // Opens the audio device. Without one (no sound hardware, CI, SDL's dummy driver refusing)
    // it logs "Audio: no audio device (<reason>); the game runs silent" once and stays silent.
    static bool OpenDevice();
    // Back to the null back end; voices still running go quiet.
    static void CloseDevice();
    static AudioBackend& Backend();
    static bool deviceOpen();
};

}  // namespace engine
