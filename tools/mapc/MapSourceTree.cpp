/*
 * Finds the map sources of an assets folder, compiles them, and compares the resulting texts with
 * the files under Maps or writes them there. Compile gathers maps and problems into one Result,
 * which Differences and Write then take. Neither of those looks at the diagnostics, so the caller
 * checks Ok() first. Both compare whole texts byte for byte, and both use the resource path to
 * match a compiled map to its file.
 */
#include "tools/mapc/MapSourceTree.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Resources.h"

namespace hamroll {

namespace fs = std::filesystem;

namespace {
// Binary mode keeps line endings as they are on disk, which the exact comparison with ToText
// relies on. An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Relative(const fs::path& path, const fs::path& base) {
    std::error_code ec;
    fs::path rel = fs::relative(path, base, ec);
    // Falls back to the full path when no relative one exists, for instance on another drive. The
    // generic form uses forward slashes on every platform.
    return (ec || rel.empty() ? path : rel).generic_string();
}

// Every map file under assets/Maps, as resource paths.
std::set<std::string> MapFiles(const fs::path& assets) {
    std::set<std::string> out;
    std::error_code ec;
    fs::path maps = assets / "Maps";
    if (!fs::is_directory(maps, ec)) return out;
    for (fs::recursive_directory_iterator it(maps, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), assets);
        // Dropping the extension gives the form of Output::resource:
        // assets/Maps/World1/Stage1/W1_S1M1.json becomes Maps/World1/Stage1/W1_S1M1, so the two
        // can be looked up in one set.
        rel.replace_extension();
        out.insert(rel.generic_string());
    }
    return out;
}
}  // namespace

std::vector<fs::path> MapSourceTree::Sources(const fs::path& assets) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::path root = assets / "MapSource";
    if (!fs::is_directory(root, ec)) return out;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".map") out.push_back(it->path());
    // Directory iteration has no promised order. Sorting fixes the order of maps and messages, and
    // which of two sources counts as the first writer of a map.
    std::sort(out.begin(), out.end());
    return out;
}

MapSourceTree::Result MapSourceTree::Compile(const fs::path& assets, const std::vector<fs::path>& given) {
    Result result;
    fs::path previousRoot = Resources::Root();
    // The library is constructed while the root points at `assets`; the previous root is restored
    // straight after, so the caller's setting survives.
    Resources::SetRoot(assets);
    MapLibrary library;
    Resources::SetRoot(previousRoot);

    MapLegend legend;
    std::string legendPath = "MapSource/Legend.json";
    std::optional<std::string> legendText = ReadFile(assets / legendPath);
    std::string error;
    // Without a usable legend no grid can be interpreted, so both legend failures end the run with
    // a single problem before any source is opened.
    if (!legendText) {
        result.diagnostics.push_back({legendPath, 0, "cannot be read"});
        return result;
    }
    if (!legend.Load(*legendText, legendPath, &error)) {
        result.diagnostics.push_back({legendPath, 0, error});
        return result;
    }

    MapCompiler compiler(library, legend);
    compiler.CheckCatalogue("MapLibrary/MapLibrary_Object.json");
    std::vector<fs::path> sources = given.empty() ? Sources(assets) : given;
    std::map<std::string, std::string> writer;  // resource -> "file:line" that wrote it
    for (const fs::path& source : sources) {
        std::string name = Relative(source, assets);
        std::optional<std::string> text = ReadFile(source);
        if (!text) {
            result.diagnostics.push_back({name, 0, "cannot be read"});
            continue;
        }
        for (MapCompiler::Output& map : compiler.Compile(*text, name)) {
            std::string where = map.file + ":" + std::to_string(map.line);
            // emplace keeps the first entry, so a second map for the same resource is dropped and
            // its message names the place that claimed it first.
            auto [it, fresh] = writer.emplace(map.resource, where);
            if (!fresh) {
                result.diagnostics.push_back({map.file, map.line, map.resource + " is also written by " + it->second});
                continue;
            }
            result.maps.push_back(std::move(map));
        }
    }
    // The compiler collects its problems over all sources, so they are copied once, after the
    // loop. They go in front of the unreadable files and duplicate maps found here.
    result.diagnostics.insert(result.diagnostics.begin(), compiler.Diagnostics().begin(), compiler.Diagnostics().end());
    return result;
}

std::vector<std::string> MapSourceTree::Differences(const fs::path& assets, const Result& result, bool all) {
    std::vector<std::string> out;
    std::set<std::string> written;
    for (const MapCompiler::Output& map : result.maps) {
        written.insert(map.resource);
        std::optional<std::string> committed = ReadFile(assets / (map.resource + ".json"));
        if (!committed) out.push_back("missing: " + map.resource);
        else if (*committed != map.data.ToText()) out.push_back("out of date: " + map.resource);
    }
    // Only meaningful when every source was compiled: after a partial run, the maps of the sources
    // left out would be listed as having none.
    if (all)
        for (const std::string& file : MapFiles(assets))
            if (!written.count(file)) out.push_back("not from a source: " + file);
    return out;
}

std::vector<std::string> MapSourceTree::Write(const fs::path& assets, const Result& result, bool all) {
    std::vector<std::string> done;
    std::set<std::string> written;
    for (const MapCompiler::Output& map : result.maps) {
        // Recorded before the unchanged test below, otherwise an up-to-date map would be listed as
        // having no source.
        written.insert(map.resource);
        fs::path file = assets / (map.resource + ".json");
        std::string text = map.data.ToText();
        // An unchanged file is not touched and keeps its timestamp. A missing one reads as
        // nullopt, which equals no text, so it gets written.
        if (ReadFile(file) == text) continue;
        fs::create_directories(file.parent_path());
        // Write beside the file and move it over, so a failed write leaves the old map whole.
        fs::path temp = file;
        temp += ".tmp";
        {
            // The inner scope closes the stream before the rename, since Windows will not move a
            // file that is still open for writing.
            std::ofstream out(temp, std::ios::binary);
            out << text;
            // Flushing here brings out errors such as a full disk while they can still be
            // reported; the destructor would swallow them. The loop then goes on with the next
            // map.
            if (!out.flush()) {
                done.push_back("could not write " + file.generic_string());
                continue;
            }
        }
        std::error_code ec;
        fs::rename(temp, file, ec);
        done.push_back(ec ? "could not write " + file.generic_string() : "wrote " + map.resource);
    }
    // Map files without a source are reported, never deleted: they may be someone's work.
    if (all)
        for (const std::string& stale : MapFiles(assets))
            if (!written.count(stale)) done.push_back("not from a source (left alone): " + stale);
    return done;
}

}  // namespace hamroll
