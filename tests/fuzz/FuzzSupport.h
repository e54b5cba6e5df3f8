#pragma once
// Shared by the fuzz targets. Each target defines LLVMFuzzerTestOneInput (and may define
// LLVMFuzzerInitialize); the fuzz build links it with libFuzzer, the normal build with
// ReplayMain.cpp, which feeds it the seed corpus and the kept regression inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace hamroll::fuzz {

// Headless runtime (no audio device) over the repository's assets, the data folder in a fresh temporary
// folder, log lines dropped (they are still formatted), a fixed random seed.
void StartRuntime();
// A folder of this process's own (the data folder), for targets whose loaders read files.
const std::filesystem::path& ScratchFolder();
// Writes an input as a file (creating its folder).
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size);
// Takes down the scene before the process ends (the replay driver calls it), then runs what
// targets asked to release then.
void StopRuntime();
// Has StopRuntime call `release` (once however often this is asked): for caches a target's
// scene fills and nothing else empties, such as the fonts its labels opened.
void ReleaseAtStop(void (*release)());

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A property of the loader does not hold: report and stop, so the fuzzer keeps the input.
[[noreturn]] void Broken(const std::string& what);

}  // namespace hamroll::fuzz

// The entry points of a target whose loader reads one whole text: `read` is called with each
// input as a std::string, after StartRuntime.
#define HAMROLL_TEXT_FUZZ_TARGET(read)                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                 \
        hamroll::fuzz::StartRuntime();                                                    \
        return 0;                                                                         \
    }                                                                                     \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {            \
        read(hamroll::fuzz::Text(data, size));                                            \
        return 0;                                                                         \
    }
