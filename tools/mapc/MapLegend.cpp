/*
 * Parses the legend JSON into one shared character table and one table per world, and merges them
 * on request. Load empties both, then fills them through ReadGlyphs, which records the first
 * broken rule in the reader it was given; Load takes its verdict from that reader. ForWorld copies
 * the shared table and lays the world's entries over it, so it needs a Load that returned true.
 */
#include "tools/mapc/MapLegend.h"

#include "engine/core/Json.h"

namespace hamroll {

namespace {
bool ReadGlyphs(JsonReader& parent, const Json& list, const char* name, std::map<char, MapLegend::Glyph>& out) {
    if (!list.is_array()) {
        parent.Fail(name, "should be an array");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        JsonReader item = parent.Element(list[i], i, name);
        MapLegend::Glyph glyph;
        std::string text, join;
        item.Read("glyph", text);
        item.Read("tile", glyph.tile);
        item.Read("layer", glyph.layer);
        item.Read("join", join);
        item.Read("object", glyph.object);
        if (!item.Ok()) return false;
        // The size is counted in bytes, so a character that takes two bytes in UTF-8 is refused as
        // well. The size test comes first and keeps text[0] from being read on an empty string.
        if (text.size() != 1 || text[0] == MapLegend::Empty || text[0] == MapLegend::Start || text[0] == ' ') {
            item.Fail("glyph", "should be one character other than '.', '@' and blank");
            return false;
        }
        if (glyph.tile.empty()) {
            item.Fail("tile", "is missing");
            return false;
        }
        if (glyph.layer < 0 || glyph.layer > 2) {
            item.Fail("layer", "should be 0, 1 or 2");
            return false;
        }
        if (join.empty() || join == "none") glyph.join = MapLegend::Join::None;
        else if (join == "edges") glyph.join = MapLegend::Join::Edges;
        else if (join == "row") glyph.join = MapLegend::Join::Row;
        else {
            item.Fail("join", "should be none, edges or row");
            return false;
        }
        glyph.glyph = text[0];
        // Assignment by key: a character listed twice in one list keeps its last entry.
        out[glyph.glyph] = glyph;
    }
    return true;
}
}  // namespace

bool MapLegend::Load(const std::string& text, const std::string& where, std::string* error) {
    common_.clear();
    worlds_.clear();
    std::string parseError;
    std::optional<Json> json = ParseJson(text, &parseError);
    if (!json || !json->is_object()) {
        if (error) *error = where + ": not a JSON object " + parseError;
        return false;
    }
    JsonReader reader(*json, where);
    if (const Json* glyphs = reader.Get("glyphs")) ReadGlyphs(reader, *glyphs, "glyphs", common_);
    const Json* worlds = reader.Get("worlds");
    if (worlds && !worlds->is_object()) reader.Fail("worlds", "should be an object of world numbers");
    if (worlds && reader.Ok()) {
        JsonReader byWorld = reader.Child("worlds");
        for (auto it = worlds->begin(); it != worlds->end() && reader.Ok(); ++it) {
            int world = 0;
            try {
                // JSON keys are text, so "5" becomes 5 here. std::stoi throws both for text
                // without a leading number and for one too large for int; both end up in the catch
                // below.
                world = std::stoi(it.key());
            } catch (const std::exception&) {
                byWorld.Fail(it.key(), "should be a world number");
                break;
            }
            ReadGlyphs(byWorld, *it, it.key().c_str(), worlds_[world]);
        }
    }
    if (!reader.Ok()) {
        if (error) *error = reader.Error();
        return false;
    }
    return true;
}

std::map<char, MapLegend::Glyph> MapLegend::ForWorld(int world) const {
    std::map<char, Glyph> out = common_;
    // An override replaces the whole Glyph, not single fields: a world entry for '#' that names no
    // object drops the object of the shared '#'. A world without its own list gets the shared
    // table unchanged.
    if (auto it = worlds_.find(world); it != worlds_.end())
        for (const auto& [c, g] : it->second) out[c] = g;
    return out;
}

}  // namespace hamroll
