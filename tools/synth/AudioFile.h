#pragma once
// Writes rendered sound: 16-bit 44.1 kHz stereo WAV, or Ogg Vorbis (same rate and channels).
// Both writers are deterministic: the same samples give the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hamroll::synth {

// Each returns false and sets *error on failure. `interleaved` holds left/right pairs.
bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, std::string* error);
bool WriteOgg(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, double quality,
              uint32_t serial, std::string* error);
// The WAV bytes, for comparing renders without files.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& interleaved);

}  // namespace hamroll::synth
