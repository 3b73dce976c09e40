#pragma once
// Reading what a sound file holds (format, rate, length) without decoding it, so clip lengths are
// known with no audio device; and writing 16-bit PCM WAV files (the synthesiser tool, tests).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioInfo {
    std::string format;  // "wav" or "ogg"
    int channels = 0;
    int frequency = 0;   // samples per second
    int64_t frames = 0;  // samples per channel
    double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// WAV (PCM, IEEE float, extensible) or Ogg Vorbis, told apart by their first bytes. False, with
// a reason fit for a log line, for anything else or a damaged header.
bool ReadAudioInfo(std::string_view bytes, AudioInfo& out, std::string& error);
bool ReadWavInfo(std::string_view bytes, AudioInfo& out, std::string& error);
// The length of an Ogg Vorbis stream is the last page's granule position over the rate.
bool ReadOggInfo(std::string_view bytes, AudioInfo& out, std::string& error);

// A mono or interleaved 16-bit PCM WAV file image.
std::string EncodeWav16(const std::vector<int16_t>& samples, int channels, int frequency);

}  // namespace engine
