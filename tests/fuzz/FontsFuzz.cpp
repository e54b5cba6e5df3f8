// Font set files, read for every language.
#include "game/data/FontData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    for (int language = 0; language <= 5; ++language)
        FontData::FromText(text, "fuzz", static_cast<StringLoader::LanguageSetting>(language));
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
