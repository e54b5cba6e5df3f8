#pragma once
// The boss catalogue ("Catalogues/BossResourceLibrary"), one entry per world: the picture of
// the world's boss and where (offset) and how large (size, world units) it is shown when the
// boss is introduced. File format in ResourceCatalogue.h; an entry:
//   { "Label": "Big Frog", "worldType": 1, "Illust": "Sprites/Boss/Illust/World1",
//     "SpriteOffset": {"x": 0, "y": 1.5}, "Size": {"x": 9, "y": 9} }
// A boss of another stage of the world (the bonus arena's) has its own entry with
// "stageType" (a StageType number; default 4, the boss stage); a stage without one shows the
// world's boss.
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
        StageType stageType = StageType::Boss;
        std::string Illust;
        Vector2 SpriteOffset;
        Vector2 Size;
    };

    std::vector<BossResourceLibraryContent> Resources;

    int Count() const { return static_cast<int>(Resources.size()); }
    // By world and stage; the first matching entry wins, then the world's boss stage entry.
    // Without one: "" and (0, 0).
    std::string GetBossImage(WorldType world, StageType stage = StageType::Boss) const;
    Vector2 GetBossOffset(WorldType world, StageType stage = StageType::Boss) const;
    Vector2 GetBossSize(WorldType world, StageType stage = StageType::Boss) const;
    const BossResourceLibraryContent* Find(WorldType world, StageType stage = StageType::Boss) const;

    static std::optional<BossResourceLibrary> Parse(const std::string& text, const std::string& where,
                                                    std::string* error);
};

}  // namespace hamroll
