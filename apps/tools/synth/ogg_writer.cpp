/*
 * Turns one channel of float samples into an Ogg Vorbis stream held in memory. Samples pass
 * through libvorbis analysis in chunks, come out as packets, and libogg groups those into pages
 * whose bytes are appended to the output string. The three header packets must enter the stream
 * before any audio packet.
 */
#include "apps/tools/synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <ctime>

namespace synth {

namespace {

void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

// Appends to out without clearing it; when the settings are refused, out stays untouched and only
// error is set.
bool EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, std::string& out,
                     std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refused the settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "thundrove synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7B5A11);  // a fixed serial: the same input gives the same file

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here forces the headers onto their own pages, so audio data begins on a fresh page
    // as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    constexpr size_t kChunk = 1024;
    size_t at = 0;
    bool done = false;
    while (!done) {
        // at never passes samples.size(), so the unsigned subtraction cannot wrap. 2500 samples
        // give chunks of 1024, 1024, 452 and then 0; empty input starts at 0.
        const size_t n = std::min(kChunk, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // One chunk may complete no block or several, so drain until the encoder wants more input.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // The zero-length pass is the last, even if pageout still holds back a partly filled page;
        // the flush below writes that.
        if (n == 0) done = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
    // Teardown runs in reverse of setup, because dsp refers to info and must be cleared first.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace synth
