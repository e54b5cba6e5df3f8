/*
 * Turns interleaved 16-bit stereo samples into a complete WAV or Ogg Vorbis file. Both formats are
 * built whole in memory and reach the disk through one shared write step, so an encoder that
 * refuses its settings leaves an existing file untouched. The sample rate comes from the synth's
 * own constant, and the channel count is fixed at two, so the input must hold left/right pairs.
 */
#include "tools/synth/AudioFile.h"

#include <vorbis/vorbisenc.h>

#include <fstream>

#include "tools/synth/Synth.h"

namespace hamroll::synth {
namespace {

// Appends the value lowest byte first, as RIFF requires, whatever the byte order of the machine:
// 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The error code from creating the folders is not looked at here: if the folder is still absent,
// opening the stream fails and the caller gets that message.
bool WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        if (error) *error = file.string() + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& interleaved) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
    // the data.
    Put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 2);
    Put32(out, kSampleRate);
    // Bytes per second: two channels of two bytes make 4 bytes a frame, which is also the block
    // size written next.
    Put32(out, kSampleRate * 4);
    Put16(out, 4);
    Put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, dataBytes);
    for (int16_t s : interleaved) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, std::string* error) {
    return WriteBytes(file, WavBytes(interleaved), error);
}

bool WriteOgg(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, double quality,
              uint32_t serial, std::string* error) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        if (error) *error = file.string() + ": the Vorbis encoder refused quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "hamroll synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The caller picks the stream serial; a random one would make equal renders differ in their
    // bytes.
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::vector<uint8_t> bytes;
    auto emit = [&](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the three header packets out now, because Vorbis audio must begin on a fresh
    // page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) emit(page);

    const size_t frames = interleaved.size() / 2;
    constexpr size_t kChunk = 1024;
    // Runs one pass beyond the samples: 2500 frames go in as 1024, 1024 and 452, then the empty
    // pass marks the end and drains the last blocks.
    for (size_t at = 0;; at += kChunk) {
        const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = interleaved[2 * (at + i)] / 32768.0f;
                buffer[1][i] = interleaved[2 * (at + i) + 1] / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        }
        // A chunk may complete no block or several, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) emit(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) emit(page);

    // Cleared in reverse order of setup, since the block refers to the DSP state and that state to
    // the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteBytes(file, bytes, error);
}

}  // namespace hamroll::synth
