// The effect catalogue.
#include "game/monsters/EffectLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    // Both the result and the error text are ignored: refusing a text is fine here.
    EffectLibrary::Parse(text, "fuzz", &error);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
