#pragma once
// Writing a picture as a PNG file, tuned for screenshots, since a screenshot is written while
// the player (or a test run) waits and its size hardly matters: rows unfiltered, the fastest
// deflate level, bands of rows compressed side by side on a few threads.
#include <filesystem>
#include <string>

namespace hamroll {

// How the given pixels lie in memory: 3 bytes each (red, green, blue), or 4 bytes each (blue,
// green, red and one ignored: a little-endian ARGB8888 or XRGB8888 frame, as the software
// renderer keeps it, written without converting it first).
enum class PngRows { Rgb, Bgrx };

// `pixels`: `height` rows of `width` pixels laid out as `rows` says, `pitch` bytes apart; the
// file holds them as RGB. Returns false, with the reason in `why`, when the file cannot be written.
bool WriteRgbPng(const std::filesystem::path& file, const unsigned char* pixels, int width, int height, int pitch,
                 std::string& why, PngRows rows = PngRows::Rgb);

}  // namespace hamroll
