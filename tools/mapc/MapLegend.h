#pragma once
// The grid characters of map sources ("MapSource/Legend"): which tile each character paints,
// on which tile layer, how it joins its neighbours, and which object it adds. One list holds
// every world; "worlds" adds or replaces characters for a single world.
//
//   { "version": 1,
//     "glyphs": [ {"glyph": "#", "tile": "Ground", "layer": 1, "join": "edges"},
//                 {"glyph": "-", "tile": "Floor", "layer": 1, "join": "row", "object": "OneWayPlatform"} ],
//     "worlds": { "5": [ {"glyph": "*", "tile": "Icicle", "layer": 0} ] } }
#include <map>
#include <string>

namespace hamroll {

class MapLegend {
public:
    enum class Join {
        None,   // the tile as named
        Edges,  // "_" + the exposed sides in the order T, B, L, R ("Ground_TL"); none: the name alone
        Row,    // "_L", "_M", "_R" or "_S" (single) by the left and right neighbours
    };
    struct Glyph {
        char glyph = 0;
        std::string tile;    // tile name without the "W{world}_" prefix
        int layer = 1;       // 0 Background, 1 Main, 2 Foreground
        Join join = Join::None;
        std::string object;  // unique name of an object placed on every such cell, or empty
    };

    // The characters every map reserves.
    static constexpr char Empty = '.';
    static constexpr char Start = '@';

    // Reads a legend text; false with *error (naming `where` and the place) when it is broken.
    bool Load(const std::string& text, const std::string& where, std::string* error);

    // The characters of one world: the shared ones, then the world's own over them.
    std::map<char, Glyph> ForWorld(int world) const;

private:
    std::map<char, Glyph> common_;
    std::map<int, std::map<char, Glyph>> worlds_;
};

}  // namespace hamroll
