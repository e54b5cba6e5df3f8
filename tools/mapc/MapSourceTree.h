#pragma once
// All map sources of an assets folder and the map texts they compile to:
// assets/MapSource/**/*.map -> assets/Maps/World{w}/Stage{s}/W{w}_S{s}M{n}.json.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mapc/MapCompiler.h"

namespace hamroll {

class MapSourceTree {
public:
    struct Result {
        std::vector<MapCompiler::Output> maps;
        std::vector<MapCompiler::Diagnostic> diagnostics;
        bool Ok() const { return diagnostics.empty(); }
    };

    // Compiles the given sources (every .map under assets/MapSource when empty), with the
    // legend and catalogues of `assets`. Two sources writing the same map is an error.
    static Result Compile(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& sources = {});

    // What differs between the compiled maps and assets/Maps: lines such as
    // "out of date: Maps/World1/Stage1/W1_S1M1". With `all`, map files no source writes are
    // listed too ("not from a source: ...").
    static std::vector<std::string> Differences(const std::filesystem::path& assets, const Result& result, bool all);

    // Writes the maps whose text changed; with `all`, lists map files no source writes.
    // Returns the lines of what was done.
    static std::vector<std::string> Write(const std::filesystem::path& assets, const Result& result, bool all);

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& assets);
};

}  // namespace hamroll
