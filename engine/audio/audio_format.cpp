/*
 * Reads format, rate and length from the bytes of WAV and Ogg Vorbis files, and writes 16-bit PCM
 * WAV images. ReadAudioInfo picks the reader by the first four bytes; the readers check bounds
 * before they use the little-endian helpers, and fill out only on success, so a failed call leaves
 * it as it was.
 */
#include "engine/audio/audio_format.h"

#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// The caller must make sure that at + 4 is within b, as indexing a string_view is unchecked. The
// casts through uint8_t stop a signed char from extending its sign over the higher bytes. Example:
// 44 AC 00 00 reads as 0xAC44, which is 44100.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

bool ReadAudioInfo(std::string_view bytes, AudioInfo& out, std::string& error) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return ReadWavInfo(bytes, out, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadOggInfo(bytes, out, error);
    error = bytes.empty() ? "the file is empty" : "not a WAV or Ogg Vorbis file";
    return false;
}

// Walks the chunks after the 12-byte RIFF header, remembers the format chunk and finishes at the
// data chunk. Chunks with other ids are skipped by their size.
bool ReadWavInfo(std::string_view b, AudioInfo& out, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    bool haveFormat = false;
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a size near 0xFFFFFFFF to the offset below does not wrap
        // round to an earlier chunk.
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                error = "the WAV format chunk is too short";
                return false;
            }
            tag = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            // An extensible header keeps the real encoding in the first two bytes of its
            // sub-format, at offset 24. If the chunk is too short for that, the tag stays
            // kExtensible and the data branch rejects it.
            if (tag == kExtensible && size >= 40 && body + 26 <= b.size()) tag = U16(b, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the WAV data chunk comes before its format chunk";
                return false;
            }
            if (tag != kPcm && tag != kFloat) {
                error = Str("unsupported WAV encoding ", tag, " (PCM or float only)");
                return false;
            }
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0) {
                error = "the WAV format chunk has a zero channel count, rate or block size";
                return false;
            }
            // Streamed files may leave the size open (0 or 0xFFFFFFFF): the rest of the file counts.
            uint64_t available = b.size() - body;
            if (size == 0 || size > available) size = available;
            out.format = "wav";
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            // blockAlign is the size of one sample for all channels together, so this counts
            // frames: 176400 bytes of 16-bit stereo (blockAlign 4) make 44100. An incomplete last
            // frame is dropped by the division.
            out.frames = static_cast<int64_t>(size / blockAlign);
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a 5-byte
        // body at 44 puts the next chunk at 50. A size that runs past the end just ends the loop.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return false;
}

bool ReadOggInfo(std::string_view b, AudioInfo& out, std::string& error) {
    // First page: the Vorbis identification packet ("\x01vorbis", version, channels, rate).
    if (b.size() < 27 || b.substr(0, 4) != "OggS") {
        error = "not an Ogg file";
        return false;
    }
    const size_t segments = static_cast<uint8_t>(b[26]);
    // The page header is 27 bytes, followed by a table with one byte per segment, whose count is
    // in byte 26. With one segment the packet starts at 28, the channel count is at 39 and the
    // rate at 40 to 43.
    const size_t packet = 27 + segments;
    const uint32_t serial = U32(b, 14);
    if (packet + 16 > b.size() || b.substr(packet, 7) != "\x01vorbis") {
        error = "the Ogg file has no Vorbis stream";
        return false;
    }
    const int channels = static_cast<uint8_t>(b[packet + 11]);
    const uint32_t rate = U32(b, packet + 12);
    if (channels == 0 || rate == 0) {
        error = "the Vorbis header has a zero channel count or rate";
        return false;
    }
    // Last page of the same stream with a granule position: the count of samples per channel.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        // Scanning backwards finds the last page first. The serial number must match the first
        // page's, which passes over pages of other streams in the file and makes a chance "OggS"
        // inside packet data unlikely to count.
        if (b[at] == 'O' && b.substr(at, 4) == "OggS" && at + 27 <= b.size() && U32(b, at + 14) == serial) {
            uint64_t granule = U64(b, at + 6);
            // All bits set means that no packet ends on this page, so it has no position and the
            // search goes on to an earlier one.
            if (granule != ~uint64_t{0}) {
                out.format = "ogg";
                out.channels = channels;
                out.frequency = static_cast<int>(rate);
                out.frames = static_cast<int64_t>(granule);
                return true;
            }
        }
        // at is unsigned: without this break, the decrement at 0 would wrap to a huge index.
        if (at == 0) break;
    }
    error = "the Ogg file has no page with a sample position (truncated?)";
    return false;
}

// The samples of a multi-channel sound must already be interleaved. Header and data are written in
// file order, as nothing is patched afterwards.
std::string EncodeWav16(const std::vector<int16_t>& samples, int channels, int frequency) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. Two samples give 4 data bytes, a RIFF size of 40 and a
    // 48-byte file.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, kPcm);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(frequency));
    Put32(s, static_cast<uint32_t>(frequency * channels * 2));
    Put16(s, static_cast<uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    return s;
}

}  // namespace engine
