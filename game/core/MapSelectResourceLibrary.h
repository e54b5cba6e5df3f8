#pragma once
// The map-select catalogue ("Catalogues/MapSelectResourceLibrary"), one entry per world: the
// cards and act-button icon of the stage selection, the string key of the world's name, and
// the look of its stages (backdrop, light-layer tint, door animation set) with the star-bonus
// seconds of its acts. Pictures and animation sets are resource paths, "" when the world has
// no entry. File format in ResourceCatalogue.h; an entry:
//   { "Label": "Meadow", "World": 1, "WorldImage": "...", "WorldAdventureImage": "...",
//     "WorldIcon": "...", "WorldNameString": "S_WORLD_NAME_1",
//     "Background": "Sprites/Backgrounds/World1", "starBonusTime": 90,
//     "LightColor": "#FFF6D830", "doorAnimator": "Animations/Objects/DoorLook/World1" }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapTypes.h"

namespace hamroll {

class MapSelectResourceLibrary {
public:
    static constexpr const char* DefaultPath = "Catalogues/MapSelectResourceLibrary";

    struct MapSelectResourceLibraryContent {
        std::string Label;  // for the editor only
        WorldType World = WorldType{0};
        std::string WorldImage;
        std::string WorldAdventureImage;
        std::string WorldIcon;
        std::string WorldNameString;
        std::string Background;
        int32_t starBonusTime = 0;
        Color LightColor = Color::White();
        std::string doorAnimator;
    };

    std::vector<MapSelectResourceLibraryContent> Resources;

    // The stage selection shows this many worlds.
    int Count() const { return static_cast<int>(Resources.size()); }
    // By world; the first matching entry wins. Without one: 0 seconds, "" for the rest.
    int32_t GetStarBonusTime(WorldType world) const;
    std::string GetWorldImage(WorldType world) const;
    std::string GetWorldAdventureImage(WorldType world) const;
    std::string GetWorldIconImage(WorldType world) const;
    std::string GetBackground(WorldType world) const;
    std::string GetDoorAnimation(WorldType world) const;
    std::string GetWorldNameString(WorldType world) const;
    // Opaque white (the stage untinted) for a world without an entry.
    Color GetLightColor(WorldType world) const;
    const MapSelectResourceLibraryContent* Find(WorldType world) const;

    static std::optional<MapSelectResourceLibrary> Parse(const std::string& text, const std::string& where,
                                                         std::string* error);
};

}  // namespace hamroll
