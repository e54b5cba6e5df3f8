// The effect catalogue.
#include "game/monsters/EffectLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error;
    EffectLibrary::Parse(text, "fuzz", &error);
    return 0;
}
