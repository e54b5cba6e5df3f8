// Input recordings replayed through the frame loop until they end (or 600 frames).
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::ScratchFolder() / "input.txt";
    fuzz::WriteFile(file, data, size);
    if (!Input::StartReplay(file)) return 0;
    // Results are dropped; the queries only exercise reading replayed input after each step.
    for (int frame = 0; frame < 600 && Input::isReplaying(); ++frame) {
        Runtime::Step();
        Input::GetAxisRaw("Horizontal");
        Input::anyKeyDown();
        for (int i = 0; i < Input::touchCount(); ++i) Input::GetTouch(i);
    }
    // A recording longer than 600 frames is still replaying here; the runtime is started once for
    // all inputs, so it must not carry over.
    Input::StopReplay();
    return 0;
}
