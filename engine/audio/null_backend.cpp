// The null audio back end: no output at all. Used headless, in tests and whenever no audio device
// opens. Playing state and clip time are not its business: the audio module tracks them the same
// way for every back end, so a silent run behaves exactly like an audible one.
// Limits: none to speak of; it keeps no samples. Dependencies: none.
#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    int Start(AudioClip&, double, float, float, bool) override { return next_++; }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
    void Restart(int, double, float) override {}

private:
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
