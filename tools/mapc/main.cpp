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
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Resources.h"
#include "game/map/FlagLayout.h"
#include "game/boss/BossKinds.h"
#include "tools/mapc/MapPreview.h"
#include "tools/mapc/MapSourceTree.h"

namespace fs = std::filesystem;
using namespace hamroll;

int main(int argc, char** argv) {
    fs::path assets = "assets";
    fs::path preview;
    bool check = false;
    std::vector<fs::path> sources;
    CLI::App app("Compiles the map sources into the map texts the game reads (every .map under DIR/MapSource "
                 "when no source is named).",
                 "hamroll-mapc");
    app.set_help_flag("-h,--help", "list the options and exit");
    app.add_option("--assets", assets, "the assets folder (default: assets)")->type_name("DIR");
    app.add_flag("--check", check, "write nothing; fail when a committed map differs from its source");
    app.add_option("--preview", preview, "also draw each map as a PNG into DIR")->type_name("DIR");
    app.add_option("sources", sources, "map sources to compile")->type_name("source.map");
    bool listKinds = false;
    app.add_flag("--list-kinds", listKinds, "print every placed kind with its flag fields and exit");
    if (auto exit = ParseCommandLine(app, argc, argv)) return *exit;
    if (listKinds) {
        PlacedKinds::RegisterLayouts();
        for (const FlagLayout* layout : FlagLayout::All()) std::printf("%s\n", layout->Describe().c_str());
        return 0;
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
