// The map catalogues (tiles, objects) and the worlds' looks, read from resource files the way
// the game reads them: the input is written as each of them.
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/map/MapLibrary.h"
#include "game/map/WorldLook.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    Root() = std::filesystem::temp_directory_path() / ("hamroll-fuzz-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Root() / "Lib");
    Resources::SetRoot(Root());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(Root() / "Lib/Catalogue.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                         static_cast<std::streamsize>(size));
    MapLibrary library("Lib/Catalogue", "Lib/Catalogue");
    for (const auto& entry : library.ObjectSet()) library.FindObject(entry.UniqueName);
    WorldLook look("Lib/Catalogue");
    for (int world = 0; world <= 11; ++world) look.GetLightColor(world);
    return 0;
}
