#pragma once
// The backdrop picture and light tint of each world ("MapLibrary/WorldLook"):
//   { "version": 1, "worlds": [ { "world": 1, "background": "Sprites/Backgrounds/World1",
//                                 "light": "#FFF6D840" }, ... ] }
// The stage builder sets its background and light layer from it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

class WorldLook {
public:
    struct Entry {
        int world = 0;
        std::string background;        // sprite resource path
        Color light = Color::Clear();  // full-screen tint laid over the map
    };

    // Reads the table; a broken file or entry is logged and left out.
    explicit WorldLook(const std::string& resource = "MapLibrary/WorldLook");

    // The look of a world; an empty background and a clear light when it is not listed.
    const Entry& Get(int world) const;
    std::string GetBackground(int world) const { return Get(world).background; }
    Color GetLightColor(int world) const { return Get(world).light; }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace hamroll
