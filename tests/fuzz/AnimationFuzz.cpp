// Animation files: controllers (states, transitions, clips) and animation sets.
#include "engine/anim/AnimationOverride.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    // Animation files are controllers or animation sets (overrides); each text is read as both.
    std::optional<Json> doc = ParseJson(text);
    if (!doc) return 0;
    std::string error;
    std::optional<AnimatorController> base = AnimatorController::Parse(*doc, "fuzz", &error);
    AnimationOverride::Parse(*doc, "fuzz", nullptr, &error);
    if (base) AnimationOverride::Parse(*doc, "fuzz", &*base, &error);
    return 0;
}
