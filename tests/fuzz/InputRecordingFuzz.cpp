// Input recordings replayed through the frame loop until they end (or 600 frames).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
std::filesystem::path& File() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    File() = std::filesystem::temp_directory_path() / ("hamroll-fuzz-input-" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!Input::StartReplay(File())) return 0;
    for (int frame = 0; frame < 600 && Input::isReplaying(); ++frame) {
        Runtime::Step();
        Input::GetAxisRaw("Horizontal");
        Input::anyKeyDown();
        for (int i = 0; i < Input::touchCount(); ++i) Input::GetTouch(i);
    }
    Input::StopReplay();
    return 0;
}
