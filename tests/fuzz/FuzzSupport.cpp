#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace hamroll::fuzz {

void StartRuntime() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No audio device at all: headless without an audio driver plays silently, and no mixer
    // state is left to meet already destroyed statics when the fuzzer exits.
    unsetenv("SDL_AUDIODRIVER");
    const char* assets = std::getenv("HAMROLL_ASSETS");
    Runtime::Reset();
    Resources::SetRoot(assets && *assets ? assets : HAMROLL_FUZZ_ASSETS);
    Application::SetPersistentDataPath(ScratchFolder());
    Application::SetHeadless(true);
    Random::Seed(12345);
    Log::SetSink([](LogLevel, const std::string&) {});
#ifdef HAMROLL_FUZZING
    // libFuzzer ends a finished run with exit(); the objects of a scene left standing then must
    // not meet runtime parts already destroyed, so the process ends without static destruction
    // (crashes and leaks are reported before this point).
    static const bool quickExit = [] { return std::atexit([] { std::_Exit(0); }) == 0; }();
    (void)quickExit;
#endif
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("hamroll-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

namespace {
std::vector<void (*)()>& Releases() {
    static std::vector<void (*)()> list;
    return list;
}
}  // namespace

void ReleaseAtStop(void (*release)()) {
    if (std::find(Releases().begin(), Releases().end(), release) == Releases().end()) Releases().push_back(release);
}

void StopRuntime() {
    Runtime::Reset();
    for (void (*release)() : Releases()) release();
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace hamroll::fuzz
