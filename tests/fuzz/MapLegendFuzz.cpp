// The map compiler's legend: characters to tiles and objects.
#include "tools/mapc/MapLegend.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    MapLegend legend;
    std::string error;
    if (!legend.Load(text, "fuzz", &error)) return;
    for (int world = 0; world <= 11; ++world) legend.ForWorld(world);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
