#pragma once
// Encodes mono float samples (-1..1) as an Ogg Vorbis file in memory (libvorbisenc, variable bit
// rate at the given quality, -0.1 to 1).

#include <string>
#include <vector>

namespace synth {
bool EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, std::string& out,
                     std::string& error);
}
