// hamroll-mapc: compiles the map sources into the map texts the game reads.
//
//   hamroll-mapc [--assets DIR] [--check] [--preview DIR] [source.map ...]
//   hamroll-mapc --list-kinds
//
// Without sources it compiles every .map under DIR/MapSource. Problems are printed as
// "file:line: message" and nothing is written. --check writes nothing and fails when a
// committed map differs from its source; --preview also draws each map as a PNG. --list-kinds
// prints every kind that keeps values in a flag text, with its fields (name:type range=default).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/map/FlagLayout.h"
#include "game/objects/ObjectKinds.h"
#include "tools/mapc/MapPreview.h"
#include "tools/mapc/MapSourceTree.h"

namespace fs = std::filesystem;
using namespace hamroll;

int main(int argc, char** argv) {
    fs::path assets = "assets";
    fs::path preview;
    bool check = false;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (arg == "--preview" && i + 1 < argc) preview = argv[++i];
        else if (arg == "--check") check = true;
        else if (arg == "--list-kinds") {
            ObjectKinds::RegisterLayouts();
            for (const FlagLayout* layout : FlagLayout::All()) std::printf("%s\n", layout->Describe().c_str());
            return 0;
        }
        else if (arg == "--help" || arg == "-h") {
            std::printf("usage: hamroll-mapc [--assets DIR] [--check] [--preview DIR] [source.map ...] | --list-kinds\n");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "hamroll-mapc: unknown option %s\n", arg.c_str());
            return 2;
        } else sources.emplace_back(arg);
    }

    bool all = sources.empty();
    MapSourceTree::Result result = MapSourceTree::Compile(assets, sources);
    for (const MapCompiler::Diagnostic& d : result.diagnostics) std::fprintf(stderr, "%s\n", d.Text().c_str());
    if (!result.Ok()) {
        std::fprintf(stderr, "hamroll-mapc: %zu problem(s); nothing written\n", result.diagnostics.size());
        return 1;
    }

    if (check) {
        std::vector<std::string> differences = MapSourceTree::Differences(assets, result, all);
        for (const std::string& line : differences) std::fprintf(stderr, "%s\n", line.c_str());
        if (!differences.empty()) {
            std::fprintf(stderr, "hamroll-mapc: maps are not up to date; run hamroll-mapc\n");
            return 1;
        }
        std::printf("%zu maps up to date\n", result.maps.size());
    } else {
        for (const std::string& line : MapSourceTree::Write(assets, result, all)) std::printf("%s\n", line.c_str());
        std::printf("%zu maps compiled\n", result.maps.size());
    }

    if (!preview.empty()) {
        Resources::SetRoot(assets);
        MapLibrary library;
        MapPreview pictures(assets);
        for (const MapCompiler::Output& map : result.maps) {
            fs::path png = preview / (fs::path(map.resource).filename().string() + ".png");
            std::string error;
            if (!pictures.Render(map.data, library, png, &error)) {
                std::fprintf(stderr, "%s: %s\n", png.string().c_str(), error.c_str());
                return 1;
            }
        }
        std::printf("previews in %s\n", preview.string().c_str());
    }
    return 0;
}
