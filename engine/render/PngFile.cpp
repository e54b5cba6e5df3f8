#include "engine/render/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hamroll {

namespace {
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}
}  // namespace

bool WriteRgbPng(const std::filesystem::path& file, const unsigned char* pixels, int width, int height, int pitch,
                 std::string& why, PngRows rows) {
    std::unique_ptr<std::FILE, CloseFile> out(std::fopen(file.string().c_str(), "wb"));
    if (!out) {
        why = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        why = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, Z_BEST_SPEED);
    // Rows as they are: the game's flat-coloured frames compress as well unfiltered as with any
    // filter, and the write skips the filtering pass.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (rows == PngRows::Bgrx) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);  // when writing: the fourth byte is dropped
    }
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(out.get()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace hamroll
