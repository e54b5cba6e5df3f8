// The map catalogues (tiles, objects), read from resource files the way the game reads them: the
// input is written as each of them.
#include "engine/core/Resources.h"
#include "game/map/MapLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    Resources::SetRoot(fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::ScratchFolder() / "Lib/Catalogue.json", data, size);
    MapLibrary library("Lib/Catalogue", "Lib/Catalogue");
    for (const auto& entry : library.ObjectSet()) library.FindObject(entry.UniqueName);
    return 0;
}
