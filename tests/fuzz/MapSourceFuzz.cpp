// Map sources through the map compiler with the real catalogue and legend. Every map it
// writes must read back as a map text.
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Resources.h"
#include "game/map/MapLibrary.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/mapc/MapCompiler.h"
#include "tools/mapc/MapLegend.h"

using namespace hamroll;

namespace {
std::unique_ptr<MapLibrary> library;
MapLegend legend;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    library = std::make_unique<MapLibrary>();
    std::ifstream in(Resources::Root() / "MapSource/Legend.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!legend.Load(text, "MapSource/Legend.json", &error)) fuzz::Broken("the real legend does not load: " + error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MapCompiler compiler(*library, legend);
    for (const MapCompiler::Output& map : compiler.Compile(fuzz::Text(data, size), "fuzz.map"))
        if (!MapData::Parse(map.data.ToText(), map.resource)) fuzz::Broken("a compiled map does not read back");
    return 0;
}
