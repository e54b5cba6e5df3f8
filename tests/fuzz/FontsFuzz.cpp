// Font set files, read for every language.
#include "game/data/FontData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    for (int language = 0; language <= 5; ++language)
        FontData::FromText(text, "fuzz", static_cast<StringLoader::LanguageSetting>(language));
    return 0;
}
