#pragma once
// The boss catalogue ("Catalogues/BossResourceLibrary"), one entry per world: the picture of
// the world's boss and where (offset) and how large (size, world units) it is shown when the
// boss is introduced. File format in ResourceCatalogue.h; an entry:
//   { "Label": "Big Frog", "worldType": 1, "Illust": "Sprites/Boss/Illust/World1",
//     "SpriteOffset": {"x": 0, "y": 1.5}, "Size": {"x": 9, "y": 9} }
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapTypes.h"

namespace hamroll {

class BossResourceLibrary {
public:
    static constexpr const char* DefaultPath = "Catalogues/BossResourceLibrary";

    struct BossResourceLibraryContent {
        std::string Label;  // for the editor only
        WorldType worldType = WorldType{0};
        std::string Illust;
        Vector2 SpriteOffset;
        Vector2 Size;
    };

    std::vector<BossResourceLibraryContent> Resources;

    int Count() const { return static_cast<int>(Resources.size()); }
    // By world; the first matching entry wins. Without one: "" and (0, 0).
    std::string GetBossImage(WorldType world) const;
    Vector2 GetBossOffset(WorldType world) const;
    Vector2 GetBossSize(WorldType world) const;
    const BossResourceLibraryContent* Find(WorldType world) const;

    static std::optional<BossResourceLibrary> Parse(const std::string& text, const std::string& where,
                                                    std::string* error);
};

}  // namespace hamroll
