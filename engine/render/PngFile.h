#pragma once
// Writing a picture as a PNG file, tuned for screenshots: the fastest deflate level, since a
// screenshot is written while the player (or a test run) waits and its size hardly matters.
#include <filesystem>
#include <string>

namespace hamroll {

// `rgb`: `height` rows of `width` pixels, 3 bytes each (red, green, blue), `pitch` bytes apart.
// Returns false, with the reason in `why`, when the file cannot be written.
bool WriteRgbPng(const std::filesystem::path& file, const unsigned char* rgb, int width, int height, int pitch,
                 std::string& why);

}  // namespace hamroll
