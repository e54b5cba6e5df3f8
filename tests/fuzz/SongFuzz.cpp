// Song and sound descriptions of the sound synthesizer.
#include "tools/synth/Synth.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    synth::ParseSong(text, "fuzz", &error);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
