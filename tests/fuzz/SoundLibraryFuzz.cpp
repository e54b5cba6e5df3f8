// The sound catalogues (clip names of the sound effects and music).
#include "game/sound/SoundLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    SoundLibrary::Parse(text, "fuzz", &error);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
