/*
 * Answers which boss picture, offset and size belong to a world and stage, from entries read out
 * of a JSON catalogue. Parse fills the entries and reports bad values; the three getters go
 * through Find and use MemberOr to turn a missing entry into an empty value.
 */
#include "game/core/BossResourceLibrary.h"

#include "engine/render/RenderJson.h"
#include "game/core/ResourceCatalogue.h"

namespace hamroll {

using Content = BossResourceLibrary::BossResourceLibraryContent;

const Content* BossResourceLibrary::Find(WorldType world, StageType stage) const {
    auto at = [&](StageType s) {
        return ResourceCatalogue::First(Resources, [&](const Content& e) { return e.worldType == world && e.stageType == s; });
    };
    const Content* own = at(stage);
    // Groups as (own || stage == Boss) ? own : fallback. For world 2 with Bonus and no entry of
    // its own, the world 2 Boss entry is returned; a Boss request that finds nothing gives null
    // without a second search.
    return own || stage == StageType::Boss ? own : at(StageType::Boss);
}

std::string BossResourceLibrary::GetBossImage(WorldType world, StageType stage) const {
    return ResourceCatalogue::MemberOr(Find(world, stage), &Content::Illust);
}
Vector2 BossResourceLibrary::GetBossOffset(WorldType world, StageType stage) const {
    return ResourceCatalogue::MemberOr(Find(world, stage), &Content::SpriteOffset);
}
Vector2 BossResourceLibrary::GetBossSize(WorldType world, StageType stage) const {
    return ResourceCatalogue::MemberOr(Find(world, stage), &Content::Size);
}

std::optional<BossResourceLibrary> BossResourceLibrary::Parse(const std::string& text, const std::string& where,
                                                              std::string* error) {
    return ResourceCatalogue::ParseLibrary<BossResourceLibrary>(text, where, error, [](JsonReader& in, Content& e) {
        ResourceCatalogue::ReadWorld(in, "worldType", e.worldType);
        int stage = static_cast<int>(StageType::Boss);
        if (in.Read("stageType", stage)) {
            // Checked before the cast, so a number outside the range is reported and the entry
            // keeps its Boss default.
            if (stage < static_cast<int>(StageType::Stage1) || stage > static_cast<int>(StageType::Bonus))
                in.Fail("stageType", "must be a stage type 1..8, not " + std::to_string(stage));
            else
                e.stageType = static_cast<StageType>(stage);
        }
        in.Read("Illust", e.Illust);
        ReadVector2(in, "SpriteOffset", e.SpriteOffset);
        if (ReadVector2(in, "Size", e.Size) && (e.Size.x < 0 || e.Size.y < 0)) in.Fail("Size", "must not be negative");
    });
}

}  // namespace hamroll
