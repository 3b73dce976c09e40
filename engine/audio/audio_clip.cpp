/*
 * Makes AudioClip objects, from a length given in code or from a sound file's header, and
 * registers the resource loader for .wav and .ogg. The loader goes through FromFile, logs its
 * reason on failure, and hands a good clip to the current back end for decoding.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/resources.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/storage/safe_file.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, double lengthSeconds, int frequency,
                                             int channels) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->info_.format = "code";
    clip->info_.frequency = frequency > 0 ? frequency : 44100;
    clip->info_.channels = channels > 0 ? channels : 1;
    // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s at 44100 gives 22050. A
    // negative length counts as 0 frames.
    clip->info_.frames = static_cast<int64_t>(std::max(lengthSeconds, 0.0) * clip->info_.frequency + 0.5);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string& error) {
    std::string bytes;
    int err = 0;
    if (!SafeFile::Read(file, bytes, &err)) {
        // err stays 0 when the read fails without a system error code, and strerror would then
        // give a misleading text.
        error = err ? Str("cannot read the file (", std::strerror(err), ")") : "cannot read the file";
        return nullptr;
    }
    AudioInfo info;
    if (!ReadAudioInfo(bytes, info, error)) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->info_ = info;
    clip->file_ = file;
    return clip;
}

namespace {

// The constant exists for its initialiser, which registers the loader before main uses any
// resource.
const bool kLoaderRegistered = [] {
    Resources::RegisterLoader("AudioClip", {".wav", ".ogg"},
                              [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                  std::string error;
                                  auto clip = AudioClip::FromFile(r.file, error);
                                  if (!clip) {
                                      Log::Error(Str(r.label, ": ", error));
                                      return nullptr;
                                  }
                                  // With a device the samples are decoded now, not in the middle of play.
                                  AudioSystem::Backend().Prepare(*clip);
                                  return clip;
                              });
    return true;
}();

}  // namespace

}  // namespace engine
