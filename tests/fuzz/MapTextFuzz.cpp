// Map texts read and then built by the real stage builder in a headless game scene: tiles
// into their layers, objects from their templates with their flag texts, a few frames of
// play. A map read must also read back from the text it writes, and read the same in one pass
// as through the JSON tree.
#include "engine/core/Runtime.h"
#include "game/map/MapData.h"
#include "game/stage/MapManager.h"
#include "tests/fuzz/FuzzStage.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;


extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ReadyBuilder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::optional<MapData> map = MapData::Parse(text, "fuzz");
    if (map != MapData::ParseTree(text, "fuzz")) fuzz::Broken("the one-pass and the tree read of a map disagree");
    if (!map) return 0;
    std::optional<MapData> back = MapData::Parse(map->ToText(), "fuzz (written back)");
    if (!back || back->tiles.size() != map->tiles.size() || back->Objects.size() != map->Objects.size())
        fuzz::Broken("a map's own text does not read back");
    fuzz::ReadyBuilder()->LoadMapData(std::move(*map));
    Runtime::Steps(3);
    return 0;
}
