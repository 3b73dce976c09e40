#pragma once
// AudioClip: a sound asset (WAV or Ogg Vorbis) loaded by resource path,
// Resources::Load<AudioClip>("sounds/coin") or {"asset": "sounds/coin"} in scene data. Its length
// comes from the file's header, so it is known headless and with no audio device; the samples are
// decoded only by a back end that plays them.

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio_format.h"

namespace engine {

// What a back end keeps for a clip (decoded samples); freed with the clip.
class ClipOutput {
public:
    virtual ~ClipOutput() = default;
};

class AudioClip : public Asset {
public:
    AudioClip() = default;
    // A clip made in code: no file, so it sounds of nothing, but it plays for its length.
    static std::unique_ptr<AudioClip> Create(const std::string& name, double lengthSeconds,
                                             int frequency = 44100, int channels = 1);
    // Reads a file's header; nullptr (and a reason) when it is not a sound we can play.
    static std::unique_ptr<AudioClip> FromFile(const std::string& file, std::string& error);

    float length() const { return static_cast<float>(info_.length()); }
    double exactLength() const { return info_.length(); }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    int samples() const { return static_cast<int>(info_.frames); }
    const AudioInfo& info() const { return info_; }
    // The file the samples come from (empty for clips made in code).
    const std::string& file() const { return file_; }

    ClipOutput* output() const { return output_.get(); }
    void SetOutput(std::unique_ptr<ClipOutput> output) { output_ = std::move(output); }
    // A back end that failed to decode the file marks it, so it tries (and logs) once.
    bool outputFailed() const { return outputFailed_; }
    void SetOutputFailed() { outputFailed_ = true; }

private:
    AudioInfo info_;
    std::string file_;
    std::unique_ptr<ClipOutput> output_;
    bool outputFailed_ = false;
};

}  // namespace engine
