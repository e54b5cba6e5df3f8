// hamroll-mapcheck: checks that every map under assets/Maps can be cleared.
//
//   hamroll-mapcheck [--assets DIR] [--show] [W1_S1M2 ...]
//
// Prints one line per map (clear, FAIL with the first thing the ball cannot get, or skipped),
// then one SLIP line per authoring slip (a floating decoration, keys overlapping each other or
// the ground), and exits 1 when any map fails or has a slip. --show also draws each checked map with the cells the ball
// can stand on ('o') or fly through (':'). Names given on the command line limit the check to
// those maps.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/map/MapLibrary.h"
#include "game/map/MapTypes.h"
#include "tools/mapcheck/AuthoringSlips.h"
#include "tools/mapcheck/MapChecker.h"

namespace fs = std::filesystem;
using namespace hamroll;

int main(int argc, char** argv) {
    fs::path assets = "assets";
    bool show = false;
    std::vector<std::string> names;
    CLI::App app("Checks that every map under DIR/Maps can be cleared; exits 1 when any map fails.", "hamroll-mapcheck");
    app.set_help_flag("-h,--help", "list the options and exit");
    app.add_option("--assets", assets, "the assets folder (default: assets)")->type_name("DIR");
    app.add_flag("--show", show, "draw each checked map with the cells the ball can stand on (o) or fly through (:)");
    app.add_option("maps", names, "check only these maps")->type_name("W1_S1M2");
    if (auto exit = ParseCommandLine(app, argc, argv)) return *exit;
    const std::set<std::string> only(names.begin(), names.end());
    if (!fs::is_directory(assets / "Maps")) {
        Log::Error(assets.string(), ": no Maps folder here; pass the assets folder with --assets");
        return 2;
    }

    Resources::SetRoot(assets);
    MapLibrary library;
    MapChecker checker(library);
    int checked = 0, failed = 0;
    for (int world = 1; world <= 10; ++world) {
        for (int stage = 0; stage <= static_cast<int>(StageType::Bonus); ++stage) {
            const std::string folder = MapLibrary::StageFolder(world, stage);
            const std::vector<std::string> files = Resources::ListFolder(folder);
            if (files.empty()) continue;
            library.LoadStage(world, stage);
            // A map text the library cannot read is left out of its stage (and logged).
            if (library.MapCount() != static_cast<int>(files.size()) && only.empty()) {
                std::printf("%s  FAIL  %d of %zu map texts could not be read\n", folder.c_str(),
                            static_cast<int>(files.size()) - library.MapCount(), files.size());
                ++failed;
            }
            MapData map;
            for (int n = 1; library.GetNextLevelData(map); ++n) {
                int index = map.MapIndex > 0 ? map.MapIndex : n;
                std::string name = "W" + std::to_string(world) + "_S" + std::to_string(stage) + "M" + std::to_string(index);
                if (!only.empty() && !only.count(name)) continue;
                ++checked;
                if (stage == static_cast<int>(StageType::Cutscene)) {
                    // A cutscene backdrop is looked at, never played: only its authoring slips count.
                    const std::vector<AuthoringSlip> slips = FindAuthoringSlips(map, library);
                    for (const AuthoringSlip& slip : slips) std::printf("%s\n", slip.Line(name).c_str());
                    if (slips.empty()) std::printf("%s  backdrop\n", name.c_str());
                    else ++failed;
                    continue;
                }
                MapReport report = checker.Check(map, name);
                if (report.result == MapReport::Result::Fail) ++failed;
                std::printf("%s\n", report.Line().c_str());
                for (const std::string& w : report.warnings) std::printf("    warning: %s\n", w.c_str());
                const std::vector<AuthoringSlip> slips = FindAuthoringSlips(map, library);
                for (const AuthoringSlip& slip : slips) std::printf("%s\n", slip.Line(name).c_str());
                if (!slips.empty() && report.result != MapReport::Result::Fail) ++failed;
                if (show) std::printf("%s\n", checker.Picture(map).c_str());
            }
        }
    }
    if (checked == 0) {
        std::fprintf(stderr, "hamroll-mapcheck: no maps checked\n");
        return 1;
    }
    std::printf("%d maps checked, %d failed\n", checked, failed);
    return failed == 0 ? 0 : 1;
}
