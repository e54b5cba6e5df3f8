// Sprite animation files of the effects.
#include "game/monsters/SpriteAnimationData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    SpriteAnimationData::Parse(text, "fuzz", &error);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
