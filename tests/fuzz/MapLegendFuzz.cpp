// The map compiler's legend: characters to tiles and objects.
#include "tools/mapc/MapLegend.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    MapLegend legend;
    std::string error;
    if (!legend.Load(text, "fuzz", &error)) return 0;
    for (int world = 0; world <= 11; ++world) legend.ForWorld(world);
    return 0;
}
