// Animation files: controllers (states, transitions, clips) and animation sets.
#include "engine/anim/AnimationOverride.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    // Animation files are controllers or animation sets (overrides); each text is read as both.
    std::optional<Json> doc = ParseJson(text);
    if (!doc) return;
    std::string error;
    std::optional<AnimatorController> base = AnimatorController::Parse(*doc, "fuzz", &error);
    AnimationOverride::Parse(*doc, "fuzz", nullptr, &error);
    if (base) AnimationOverride::Parse(*doc, "fuzz", &*base, &error);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
