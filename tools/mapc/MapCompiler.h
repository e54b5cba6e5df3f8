#pragma once
// Turns map sources into the map texts the game reads. A source holds the maps of one stage:
// a text grid of 18 x 32 characters per map (legend in MapLegend), object markers defined
// beside it, extra objects at free positions and the ball's start. The format is described in
// docs/maps.md. Every object's flag text is written the way its component's GetData writes it
// (FlagLayout), starting from the catalogue's EditorFlags and the values the source gives.
// The map texts themselves are written by MapData::ToText.
#include <map>
#include <string>
#include <vector>

#include "game/map/FlagText.h"
#include "game/map/MapData.h"
#include "game/map/MapLibrary.h"
#include "tools/mapc/MapLegend.h"

namespace hamroll {

class MapCompiler {
public:
    struct Diagnostic {
        std::string file;
        int line = 0;  // 1-based; 0 when the problem has no line
        std::string message;
        std::string Text() const;  // "file:line: message"
    };
    struct Output {
        std::string resource;  // "Maps/World1/Stage1/W1_S1M1"
        std::string file;      // the source it came from
        int line = 0;          // its "map" line
        MapData data;
    };

    MapCompiler(const MapLibrary& library, const MapLegend& legend);

    // Compiles one source; `file` names it in diagnostics. A source with any problem gives no maps.
    std::vector<Output> Compile(const std::string& text, const std::string& file);
    // Checks the catalogue's EditorFlags against the flag layouts.
    void CheckCatalogue(const std::string& where);

    const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_; }
    bool Ok() const { return diagnostics_.empty(); }

private:
    struct ObjectDef {
        std::string name;
        std::vector<FlagText::Entry> flags;
        Vector2 offset;
        Vector2 scale{1, 1};
        float rotation = 0;
        int layer = 1;
        int line = 0;
    };
    struct Place {
        ObjectDef def;
        Vector2 position;
    };
    struct MapState {
        int number = 0;
        int line = 0;
        std::map<char, ObjectDef> defs;
        std::vector<std::pair<int, std::string>> grid;  // (line, row text)
        int gridLine = 0;
        std::vector<Place> places;
        bool hasStart = false;
        Vector2 start;
        int startLine = 0;
    };

    void Error(int line, const std::string& message);
    bool ParseObject(const std::vector<std::string>& tokens, size_t first, int line, ObjectDef& def);
    bool ApplyArgument(const std::string& token, size_t& positional, int line, ObjectDef& def);
    bool ObjectFromCatalogue(const std::string& name, int line, ObjectDef& def);
    void FinishMap(MapState& map, std::vector<Output>& out);
    ObjectInfo MakeObject(const ObjectDef& def, Vector2 position) const;

    const MapLibrary& library_;
    const MapLegend& legend_;
    std::vector<Diagnostic> diagnostics_;
    std::string file_;
    int world_ = 0;
    int stage_ = -1;
    std::map<char, ObjectDef> fileDefs_;
};

}  // namespace hamroll
