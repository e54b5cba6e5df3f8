#include "game/core/BossResourceLibrary.h"

#include "engine/render/RenderJson.h"
#include "game/core/ResourceCatalogue.h"

namespace hamroll {

using Content = BossResourceLibrary::BossResourceLibraryContent;

const Content* BossResourceLibrary::Find(WorldType world) const {
    return ResourceCatalogue::First(Resources, [&](const Content& e) { return e.worldType == world; });
}

std::string BossResourceLibrary::GetBossImage(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::Illust);
}
Vector2 BossResourceLibrary::GetBossOffset(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::SpriteOffset);
}
Vector2 BossResourceLibrary::GetBossSize(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::Size);
}

std::optional<BossResourceLibrary> BossResourceLibrary::Parse(const std::string& text, const std::string& where,
                                                              std::string* error) {
    return ResourceCatalogue::ParseLibrary<BossResourceLibrary>(text, where, error, [](JsonReader& in, Content& e) {
        ResourceCatalogue::ReadWorld(in, "worldType", e.worldType);
        in.Read("Illust", e.Illust);
        ReadVector2(in, "SpriteOffset", e.SpriteOffset);
        if (ReadVector2(in, "Size", e.Size) && (e.Size.x < 0 || e.Size.y < 0)) in.Fail("Size", "must not be negative");
    });
}

}  // namespace hamroll
