/*
 * Turns the text of a stage file into map data, one output per map. Compile reads the lines in
 * order and gathers each map's grid, start, markers and placed objects in a MapState; the next
 * "map" line or the end of the text hands that state to FinishMap, which resolves the grid into
 * tiles and objects. Problems do not stop the work: they collect in diagnostics_, and a step
 * learns whether it failed by comparing the count before and after. World, stage, file name and
 * file-wide markers are members shared by these steps, and Compile resets them at its start.
 */
#include "tools/mapc/MapCompiler.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "game/map/FlagLayout.h"
#include "game/boss/BossKinds.h"

namespace hamroll {

namespace {

constexpr int W = MapData::RoomWidth;
constexpr int H = MapData::RoomHeight;

// Whitespace-separated tokens of a line, up to a "//" comment.
std::vector<std::string> Tokens(const std::string& line) {
    // Without a comment find gives npos and substr keeps the whole line. The cut ignores tokens,
    // so no value can contain "//".
    std::string text = line.substr(0, line.find("//"));
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

// Splits at the first comma, so "0.5,0" gives x 0.5 and y 0. On failure x may already have been
// overwritten, so out is only good when this returns true.
bool ParsePair(const std::string& text, Vector2& out) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    return FlagText::ParseFloat(text.substr(0, comma), out.x) && FlagText::ParseFloat(text.substr(comma + 1), out.y);
}

std::vector<std::string> FieldTexts(const std::string& value) {
    FlagText::Fields fields(value);
    std::vector<std::string> out;
    for (size_t i = 0; i < fields.Count(); ++i) out.push_back(fields.Text(i));
    return out;
}

std::string FieldList(const FlagLayout& layout) {
    std::string out;
    for (const FlagLayout::Field& f : layout.fields) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}

}  // namespace

std::string MapCompiler::Diagnostic::Text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

// The layouts have to be registered before anything calls FlagLayout::Find, which all the flag
// checks below rely on.
MapCompiler::MapCompiler(const MapLibrary& library, const MapLegend& legend) : library_(library), legend_(legend) {
    PlacedKinds::RegisterLayouts();
}

// Only records the problem, under the file name held in file_ at that moment; the caller decides
// whether to go on.
void MapCompiler::Error(int line, const std::string& message) { diagnostics_.push_back({file_, line, message}); }

// Checks the flags of every catalogue entry against their layouts, apart from any map text. It
// borrows file_ so that Error reports under the given name, and puts the old name back at the end.
void MapCompiler::CheckCatalogue(const std::string& where) {
    std::string saved = file_;
    file_ = where;
    for (const MapLibrary::ObjectLibraryContent& entry : library_.ObjectSet()) {
        for (const FlagText::Entry& flag : entry.EditorFlags) {
            const FlagLayout* layout = FlagLayout::Find(flag.className);
            std::string error;
            if (!layout) Error(0, entry.UniqueName + ": no flag layout for \"" + flag.className + "\"");
            else if (!layout->Check(flag.value, &error)) Error(0, entry.UniqueName + ": " + error);
        }
    }
    file_ = saved;
}

// Starts def afresh with a copy of the catalogue's flags, so arguments applied later change this
// one object and not the catalogue. An unknown name leaves def as it was.
bool MapCompiler::ObjectFromCatalogue(const std::string& name, int line, ObjectDef& def) {
    const auto& set = library_.ObjectSet();
    auto it = std::find_if(set.begin(), set.end(), [&](const auto& e) { return e.UniqueName == name; });
    if (it == set.end()) {
        Error(line, "unknown object \"" + name + "\" (not in the object catalogue)");
        return false;
    }
    def = ObjectDef{};
    def.name = name;
    def.flags = it->EditorFlags;
    def.line = line;
    return true;
}

// Applies one token after the object name. With "=" it sets offset, scale, rotation, layer or a
// named flag field; without, it fills the field that positional points at. Named fields do not
// move positional, so in "Name 3 field=7 4" the 3 and the 4 go to the first two fields of the
// first entry, whatever field is. On false def may be partly changed and should be dropped.
bool MapCompiler::ApplyArgument(const std::string& token, size_t& positional, int line, ObjectDef& def) {
    size_t eq = token.find('=');
    if (eq == std::string::npos) {
        // A bare value fills the next field of the object's first flag entry.
        if (def.flags.empty()) {
            Error(line, def.name + " keeps no parameters; \"" + token + "\" is not used");
            return false;
        }
        FlagText::Entry& entry = def.flags.front();
        const FlagLayout* layout = FlagLayout::Find(entry.className);
        if (positional >= layout->fields.size()) {
            Error(line, entry.className + " takes " + std::to_string(layout->fields.size()) + " values (" +
                            FieldList(*layout) + "); \"" + token + "\" is one too many");
            return false;
        }
        std::string normal, error;
        if (!layout->CheckField(positional, token, &normal, &error)) {
            Error(line, "bad flag value: " + error);
            return false;
        }
        // The value is taken apart, one field replaced by its normal form, and the whole written
        // back through the layout. positional moves on only after a good value.
        std::vector<std::string> fields = FieldTexts(entry.value);
        fields.resize(std::max(fields.size(), positional + 1));
        fields[positional++] = normal;
        entry.value = layout->Write(fields);
        return true;
    }

    std::string key = token.substr(0, eq), value = token.substr(eq + 1);
    // These keys are taken before any flag field, so a field that shares one of their names can
    // only be reached as Class.field.
    if (key == "offset" || key == "scale") {
        Vector2 v;
        if (!ParsePair(value, v)) {
            Error(line, key + " should be two numbers such as 0.5,0 (found \"" + value + "\")");
            return false;
        }
        (key == "offset" ? def.offset : def.scale) = v;
        return true;
    }
    if (key == "rotation") {
        if (!FlagText::ParseFloat(value, def.rotation)) {
            Error(line, "rotation should be degrees (found \"" + value + "\")");
            return false;
        }
        return true;
    }
    if (key == "layer") {
        // ParseInt writes straight into def.layer, so a number out of range stays there; the false
        // return is what keeps that object from being used.
        if (!FlagText::ParseInt(value, def.layer) || def.layer < 0 || def.layer > 2) {
            Error(line, "layer should be 0, 1 or 2 (found \"" + value + "\")");
            return false;
        }
        return true;
    }

    // A named field: "field=value", or "Class.field=value" when two entries share a name.
    std::string className, field = key;
    if (size_t dot = key.find('.'); dot != std::string::npos) {
        className = key.substr(0, dot);
        field = key.substr(dot + 1);
    }
    FlagText::Entry* target = nullptr;
    const FlagLayout* targetLayout = nullptr;
    int index = -1;
    // The search goes on after a match, so a field name found in a second entry is reported
    // instead of silently going to the first.
    for (FlagText::Entry& entry : def.flags) {
        if (!className.empty() && entry.className != className) continue;
        const FlagLayout* layout = FlagLayout::Find(entry.className);
        int i = layout ? layout->FieldIndex(field) : -1;
        if (i < 0) continue;
        if (target) {
            Error(line, "\"" + field + "\" is in both " + target->className + " and " + entry.className +
                            "; write Class." + field + "=...");
            return false;
        }
        target = &entry;
        targetLayout = layout;
        index = i;
    }
    if (!target) {
        std::string known;
        for (const FlagText::Entry& entry : def.flags)
            if (const FlagLayout* layout = FlagLayout::Find(entry.className))
                known += (known.empty() ? "" : "; ") + entry.className + ": " + FieldList(*layout);
        Error(line, def.name + " has no parameter \"" + key + "\"" + (known.empty() ? "" : " (" + known + ")"));
        return false;
    }
    std::string normal, error;
    if (!targetLayout->CheckField(static_cast<size_t>(index), value, &normal, &error)) {
        Error(line, "bad flag value: " + error);
        return false;
    }
    // A field past the stored ones lengthens the list: with one field stored and index 3, fields 1
    // and 2 become empty texts, which the check of the whole value in ParseObject then judges.
    std::vector<std::string> fields = FieldTexts(target->value);
    fields.resize(std::max(fields.size(), static_cast<size_t>(index) + 1));
    fields[index] = normal;
    target->value = targetLayout->Write(fields);
    return true;
}

// Reads an object name at tokens[first] and its arguments after it. Callers keep def only when
// this returns true.
bool MapCompiler::ParseObject(const std::vector<std::string>& tokens, size_t first, int line, ObjectDef& def) {
    if (first >= tokens.size()) {
        Error(line, "an object name is missing");
        return false;
    }
    if (!ObjectFromCatalogue(tokens[first], line, def)) return false;
    size_t positional = 0;
    bool ok = true;
    // ApplyArgument stands before "&& ok" so that it still runs after a failure and every bad
    // argument of the line is reported.
    for (size_t i = first + 1; i < tokens.size(); ++i) ok = ApplyArgument(tokens[i], positional, line, def) && ok;
    // Every value must still be whole (a value the catalogue left short would be caught here).
    for (const FlagText::Entry& entry : def.flags) {
        std::string error;
        if (const FlagLayout* layout = FlagLayout::Find(entry.className); layout && !layout->Check(entry.value, &error)) {
            Error(line, "bad flag value: " + error);
            ok = false;
        }
    }
    return ok;
}

// The definition may be shared by many cells, so the position comes in separately and the offset
// is added to it: centre 3.5,2.5 with offset 0.5,0 gives 4,2.5.
ObjectInfo MapCompiler::MakeObject(const ObjectDef& def, Vector2 position) const {
    ObjectInfo info;
    info.layerIndex = def.layer;
    info.name = def.name;
    info.flag = FlagText::Join(def.flags);
    info.position = position + def.offset;
    info.rotation = def.rotation != 0 ? Quaternion::AngleZ(def.rotation) : Quaternion::Identity();
    info.scale = def.scale;
    return info;
}

std::vector<MapCompiler::Output> MapCompiler::Compile(const std::string& text, const std::string& file) {
    file_ = file;
    world_ = 0;
    // Stage 0 is a valid number, so -1 marks a stage not yet given; worlds start at 1, so 0 does
    // the same for the world.
    stage_ = -1;
    fileDefs_.clear();
    std::vector<Output> out;
    std::set<int> numbers;
    size_t errorsBefore = diagnostics_.size();

    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            // getline leaves the carriage return of Windows line ends, which would otherwise count
            // as a cell of a grid row.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }

    std::optional<MapState> map;
    for (size_t i = 0; i < lines.size(); ++i) {
        int line = static_cast<int>(i) + 1;
        std::vector<std::string> tokens = Tokens(lines[i]);
        if (tokens.empty()) continue;
        const std::string& word = tokens[0];

        if (word == "world" || word == "stage") {
            int value = 0;
            int lo = word == "world" ? 1 : 0, hi = word == "world" ? 10 : 8;
            // All maps of a file share one world and stage, so neither may change once a map is
            // open.
            if (map) Error(line, "\"" + word + "\" belongs before the first map");
            else if (tokens.size() != 2 || !FlagText::ParseInt(tokens[1], value) || value < lo || value > hi)
                Error(line, word + " should be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
            else (word == "world" ? world_ : stage_) = value;
            continue;
        }
        if (word == "map") {
            // The open map is finished only here or at the end of the text, so a marker may be
            // defined below the grid that uses it.
            if (map) FinishMap(*map, out);
            map.reset();
            int number = 0;
            if (world_ == 0 || stage_ < 0) Error(line, "\"world\" and \"stage\" must come before the first map");
            // One digit keeps the folder's name order equal to the play order; the extra
            // adventure maps (stage 5) are shuffled into the run, so their order is no question.
            const int last = stage_ == 5 ? 20 : 9;
            if (tokens.size() != 2 || !FlagText::ParseInt(tokens[1], number) || number < 1 || number > last) {
                Error(line, "map should be numbered 1 to " + std::to_string(last));
                // The map is still opened under number 0, so its lines are checked and not each
                // reported as outside a map; FinishMap gives no output for it.
                number = 0;
            } else if (!numbers.insert(number).second) {
                Error(line, "map " + std::to_string(number) + " is defined twice");
            }
            map.emplace();
            map->number = number;
            map->line = line;
            continue;
        }
        // A marker line needs blanks around its "=". It is tested before the check for an open map
        // because markers may also stand ahead of the first one.
        if (word.size() == 1 && tokens.size() >= 2 && tokens[1] == "=") {
            char marker = word[0];
            ObjectDef def;
            if (marker == MapLegend::Empty || marker == MapLegend::Start || legend_.ForWorld(world_).count(marker)) {
                Error(line, std::string("'") + marker + "' is a reserved or legend character; pick another marker");
                continue;
            }
            // Before the first map a marker serves the whole file, inside a map only that map. A
            // repeated marker replaces the earlier one in the same scope.
            if (ParseObject(tokens, 2, line, def)) (map ? map->defs : fileDefs_)[marker] = def;
            continue;
        }
        if (!map) {
            Error(line, "\"" + word + "\" outside a map (start one with \"map 1\")");
            continue;
        }
        if (word == "grid") {
            if (!map->grid.empty()) Error(line, "this map already has a grid");
            map->grid.clear();
            map->gridLine = line;
            for (int row = 0; row < H; ++row) {
                // Rows are taken from the raw lines, not from tokens, since a blank inside a row
                // is a cell of its own.
                size_t at = i + 1 + static_cast<size_t>(row);
                if (at >= lines.size()) {
                    Error(line, "the grid needs " + std::to_string(H) + " rows, the file ends after " + std::to_string(row));
                    break;
                }
                // The 18 cells, then nothing but blanks or a comment.
                std::string cells = lines[at].substr(0, lines[at].find("//"));
                // On a row of nothing but blanks the search gives npos, and npos + 1 is 0, so the
                // whole row is erased. Blanks at the right end are lost too, so empty cells there
                // must be written with the empty character.
                cells.erase(cells.find_last_not_of(" \t") + 1);
                if (cells.size() != static_cast<size_t>(W)) {
                    Error(static_cast<int>(at) + 1, "a grid row has " + std::to_string(W) + " cells; this one has " +
                                                        std::to_string(cells.size()));
                    // Padding or cutting the row to full width lets FinishMap index every column,
                    // so the other cells can still be checked.
                    cells.resize(W, MapLegend::Empty);
                }
                map->grid.emplace_back(static_cast<int>(at) + 1, cells);
            }
            // Skips the rows just read; the loop's own step then moves past the last of them.
            i += map->grid.size();
            continue;
        }
        if (word == "start") {
            Vector2 p;
            if (tokens.size() != 3 || !FlagText::ParseFloat(tokens[1], p.x) || !FlagText::ParseFloat(tokens[2], p.y)) {
                Error(line, "start should be two numbers: start x y");
                continue;
            }
            if (map->hasStart) Error(line, "a second start point (the first is on line " + std::to_string(map->startLine) + ")");
            map->hasStart = true;
            map->start = p;
            map->startLine = line;
            continue;
        }
        if (word == "place") {
            Vector2 p;
            if (tokens.size() < 4 || !FlagText::ParseFloat(tokens[2], p.x) || !FlagText::ParseFloat(tokens[3], p.y)) {
                Error(line, "place should read: place Name x y [parameters]");
                continue;
            }
            ObjectDef def;
            // Leaves out the keyword and the coordinates to get the form ParseObject expects:
            // "place Name 3 4 layer=1" becomes "Name layer=1".
            std::vector<std::string> rest{tokens[1]};
            rest.insert(rest.end(), tokens.begin() + 4, tokens.end());
            if (ParseObject(rest, 0, line, def)) map->places.push_back({def, p});
            continue;
        }
        Error(line, "unknown line \"" + word + "\" (expected world, stage, map, grid, start, place or X = Object)");
    }
    if (map) FinishMap(*map, out);
    // Only said when nothing else was reported, since a lone map with a bad number also leaves
    // numbers empty and has its own message.
    if (numbers.empty() && diagnostics_.size() == errorsBefore) Error(0, "no map in this file");
    // A file with any problem gives no maps: a half-compiled stage would play wrongly.
    if (diagnostics_.size() != errorsBefore) out.clear();
    return out;
}

// Builds the data of one map in two passes over the grid, first tiles and then objects, and adds
// it to out only if neither pass nor the closing checks reported anything.
void MapCompiler::FinishMap(MapState& map, std::vector<Output>& out) {
    size_t errorsBefore = diagnostics_.size();
    std::string label = "map " + std::to_string(map.number);
    // The lookups below index all H rows, so an incomplete grid ends the work here. A grid cut
    // short was already reported while reading; only a map with no rows needs a message.
    if (map.grid.size() != static_cast<size_t>(H)) {
        if (map.grid.empty()) Error(map.line, label + " has no grid");
        return;
    }
    std::map<char, MapLegend::Glyph> glyphs = legend_.ForWorld(world_);
    // Rows are stored top first while y counts up from the bottom, so y 0 is the last stored row.
    auto at = [&](int x, int y) { return map.grid[static_cast<size_t>(H - 1 - y)].second[static_cast<size_t>(x)]; };
    auto lineOf = [&](int y) { return map.grid[static_cast<size_t>(H - 1 - y)].first; };

    MapData data;
    data.WorldIndex = world_;
    data.StageIndex = stage_;
    data.MapIndex = map.number;
    bool hasStart = map.hasStart;
    int startLine = map.startLine;
    data.StartingPoint = map.start;
    std::set<std::string> missingTiles;

    // Tiles, bottom row first, x fastest: the order the tile layer itself visits them.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            char c = at(x, y);
            auto g = glyphs.find(c);
            // Characters outside the legend carry no tile; the object pass below deals with them.
            if (g == glyphs.end()) continue;
            const MapLegend::Glyph& glyph = g->second;
            // Sideways the room wraps, so the neighbour past an edge is the cell on the other
            // side; above the top and below the bottom count as the same (no outline there).
            auto same = [&](int nx, int ny) {
                if (ny < 0 || ny >= H) return true;
                // With 18 columns, -1 becomes 17 and 18 becomes 0. Adding W first keeps the
                // remainder from going negative.
                auto n = glyphs.find(at((nx + W) % W, ny));
                // Compares tile names, not characters, so two characters that draw the same tile
                // join without an edge between them.
                return n != glyphs.end() && n->second.tile == glyph.tile;
            };
            std::string name = "W" + std::to_string(world_) + "_" + glyph.tile;
            if (glyph.join == MapLegend::Join::Edges) {
                // Lists the open sides in the fixed order T, B, L, R, which the catalogue names
                // must follow: a tile open above and to the right ends in "_TR", and one closed in
                // on all sides has no suffix.
                std::string sides;
                if (!same(x, y + 1)) sides += 'T';
                if (!same(x, y - 1)) sides += 'B';
                if (!same(x - 1, y)) sides += 'L';
                if (!same(x + 1, y)) sides += 'R';
                if (!sides.empty()) name += "_" + sides;
            } else if (glyph.join == MapLegend::Join::Row) {
                bool left = same(x - 1, y), right = same(x + 1, y);
                // The suffix names the piece's place in its row: with a neighbour only on the left
                // it is the right end, "_R"; with none it stands single, "_S".
                name += left && right ? "_M" : left ? "_R" : right ? "_L" : "_S";
            }
            if (!library_.GetTile(name)) {
                // The set keeps a missing tile that fills many cells down to one message, at the
                // first cell met from the bottom.
                if (missingTiles.insert(name).second)
                    Error(lineOf(y), "tile \"" + name + "\" (for '" + std::string(1, c) + "') is not in the tile catalogue");
                continue;
            }
            WorldTile tile;
            tile.LocalPlace = {x, y, 0};
            tile.TileName = name;
            tile.TileLayerIndex = glyph.layer;
            data.tiles.push_back(std::move(tile));
        }
    }

    // Objects in reading order (top row first), then the free-standing ones.
    for (int y = H - 1; y >= 0; --y) {
        for (int x = 0; x < W; ++x) {
            char c = at(x, y);
            Vector2 centre{x + 0.5f, y + 0.5f};
            if (c == MapLegend::Empty || c == ' ') continue;
            if (c == MapLegend::Start) {
                // hasStart is already true when a "start" line was read, so a '@' on top of one is
                // reported just like a second '@'.
                if (hasStart)
                    Error(lineOf(y), "a second start point (the first is on line " + std::to_string(startLine) + ")");
                hasStart = true;
                startLine = lineOf(y);
                data.StartingPoint = centre;
                continue;
            }
            if (auto g = glyphs.find(c); g != glyphs.end()) {
                // The tile of this cell was placed in the first pass; a legend object is added
                // with its catalogue flags alone, as the grid has no room for arguments.
                if (!g->second.object.empty()) {
                    ObjectDef def;
                    if (ObjectFromCatalogue(g->second.object, lineOf(y), def)) data.Objects.push_back(MakeObject(def, centre));
                }
                continue;
            }
            const ObjectDef* def = nullptr;
            // The map's own markers are searched first, so they hide file-wide ones with the same
            // character.
            if (auto d = map.defs.find(c); d != map.defs.end()) def = &d->second;
            else if (auto f = fileDefs_.find(c); f != fileDefs_.end()) def = &f->second;
            if (!def) {
                Error(lineOf(y), std::string("unknown character '") + c + "' in column " + std::to_string(x + 1) +
                                     " (not in the legend and no \"" + c + " = Object\" line)");
                continue;
            }
            data.Objects.push_back(MakeObject(*def, centre));
        }
    }
    for (const auto& place : map.places) data.Objects.push_back(MakeObject(place.def, place.position));

    if (!hasStart) Error(map.line, label + " has no start point (put '@' in the grid or write \"start x y\")");
    // Every stage but the boss arenas and cutscene backdrops is left through a door.
    if (stage_ != 4 && stage_ != 6 && stage_ != 8) {
        // Joined flags read Class!value with "*" between entries. Matching "Door!" only at the
        // start or after a "*" keeps a class whose name merely ends in "Door" from counting.
        bool door = std::any_of(data.Objects.begin(), data.Objects.end(),
                                [](const ObjectInfo& o) { return o.flag.rfind("Door!", 0) == 0 || o.flag.find("*Door!") != std::string::npos; });
        if (!door) Error(map.line, label + " has no door");
    }
    // Compares with the count taken on entry, so a problem in an earlier map does not hold this
    // one back here; Compile still drops all maps at the end.
    if (diagnostics_.size() != errorsBefore || map.number == 0) return;

    Output result;
    // World 1, stage 2, map 3 becomes "Maps/World1/Stage2/W1_S2M3".
    result.resource = "Maps/World" + std::to_string(world_) + "/Stage" + std::to_string(stage_) + "/W" +
                      std::to_string(world_) + "_S" + std::to_string(stage_) + "M" + std::to_string(map.number);
    result.file = file_;
    result.line = map.line;
    result.data = std::move(data);
    out.push_back(std::move(result));
}

}  // namespace hamroll
