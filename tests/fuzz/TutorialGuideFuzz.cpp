// The tutorial guide file (Tutorial/TutorialGuideData).
#include "game/data/TutorialGuideData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    // The bound is inclusive, so the last index is one past the end; an empty list still gets
    // Guide(0).
    if (auto data = TutorialGuideData::Parse(text, "fuzz", &error))
        for (size_t i = 0; i <= data->guides.size(); ++i) data->Guide(static_cast<int>(i));
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
