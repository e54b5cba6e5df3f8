#include "engine/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace hamroll {

namespace {
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One band of rows, compressed on its own: a raw deflate stream that ends on a byte boundary
// without closing (the last band closes it), so the bands' streams laid end to end make one
// valid stream. Back references do not reach across bands, which costs a few bytes.
struct Band {
    int firstRow = 0, rowCount = 0;
    bool last = false;
    std::vector<unsigned char> packed;
    uLong adler = 0;       // of the band's filtered bytes
    size_t filtered = 0;   // their count
    bool ok = false;
};

void Pack(Band& band, const unsigned char* pixels, int width, int pitch, PngRows rows) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> filtered((rowBytes + 1) * static_cast<size_t>(band.rowCount));
    unsigned char* out = filtered.data();
    for (int y = band.firstRow; y < band.firstRow + band.rowCount; ++y) {
        const unsigned char* in = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        *out++ = 0;  // filter type: none
        if (rows == PngRows::Rgb) {
            std::memcpy(out, in, rowBytes);
            out += rowBytes;
        } else {
            for (int x = 0; x < width; ++x, in += 4) {
                *out++ = in[2];
                *out++ = in[1];
                *out++ = in[0];
            }
        }
    }
    band.filtered = filtered.size();
    band.adler = adler32(adler32(0, nullptr, 0), filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.packed.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.packed.data();
    z.avail_out = static_cast<uInt>(band.packed.size());
    const int result = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = (band.last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    band.packed.resize(z.total_out);
    deflateEnd(&z);
}

void PutBigEndian(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

using Pieces = std::vector<std::pair<const unsigned char*, size_t>>;

// Writes one chunk whose data is the given pieces, one after the other.
void WriteChunk(std::FILE* f, const char type[4], const Pieces& pieces) {
    size_t length = 0;
    for (const auto& [data, size] : pieces) length += size;
    unsigned char head[8];
    PutBigEndian(head, static_cast<std::uint32_t>(length));
    std::memcpy(head + 4, type, 4);
    std::fwrite(head, 1, 8, f);
    uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
    for (const auto& [data, size] : pieces) {
        if (size == 0) continue;
        std::fwrite(data, 1, size, f);
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    unsigned char tail[4];
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    std::fwrite(tail, 1, 4, f);
}
}  // namespace

bool WriteRgbPng(const std::filesystem::path& file, const unsigned char* pixels, int width, int height, int pitch,
                 std::string& why, PngRows rows) {
    if (width <= 0 || height <= 0 || !pixels) {
        why = "empty picture";
        return false;
    }
    // A few bands of at least 64 rows, compressed side by side.
    const int most = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const int count = std::clamp(height / 64, 1, most);
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[i].firstRow = height * i / count;
        bands[i].rowCount = height * (i + 1) / count - bands[i].firstRow;
        bands[i].last = i + 1 == count;
    }
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < bands.size(); ++i) {
        try {
            helpers.emplace_back(Pack, std::ref(bands[i]), pixels, width, pitch, rows);
        } catch (const std::system_error&) {
            Pack(bands[i], pixels, width, pitch, rows);  // no thread to spare: here, then
        }
    }
    Pack(bands[0], pixels, width, pitch, rows);
    for (std::thread& t : helpers) t.join();
    uLong adler = bands[0].adler;
    for (const Band& b : bands) {
        if (!b.ok) {
            why = "the compressor failed";
            return false;
        }
        if (&b != &bands[0]) adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.filtered));
    }

    std::unique_ptr<std::FILE, CloseFile> out(std::fopen(file.string().c_str(), "wb"));
    if (!out) {
        why = std::strerror(errno);
        return false;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(kSignature, 1, sizeof kSignature, out.get());
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // colour type: RGB
    WriteChunk(out.get(), "IHDR", {{header, sizeof header}});
    // The zlib wrapping: deflate with a 32 KiB window at the fastest level, the bands, the checksum.
    static constexpr unsigned char kZlibHead[2] = {0x78, 0x01};
    unsigned char zlibTail[4];
    PutBigEndian(zlibTail, static_cast<std::uint32_t>(adler));
    Pieces pieces{{kZlibHead, 2}};
    size_t length = 2 + 4;
    for (const Band& b : bands) {
        pieces.emplace_back(b.packed.data(), b.packed.size());
        length += b.packed.size();
    }
    pieces.emplace_back(zlibTail, 4);
    if (length > 0x7FFFFFFFu) {
        why = "picture too large";
        return false;
    }
    WriteChunk(out.get(), "IDAT", pieces);
    WriteChunk(out.get(), "IEND", {});
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace hamroll
