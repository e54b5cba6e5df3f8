/*
 * Serves the look and the star-bonus time of each world from entries read out of JSON. Parse fills
 * Resources and checks the values as it goes; each getter then runs Find for its world and lets
 * MemberOr pick the member or the fallback. Nothing is cached, so a getter reflects whatever
 * Resources holds at the time of the call.
 */
#include "game/core/MapSelectResourceLibrary.h"

#include "engine/render/RenderJson.h"
#include "game/core/ResourceCatalogue.h"

namespace hamroll {

using Content = MapSelectResourceLibrary::MapSelectResourceLibraryContent;

// Scans in file order. If two entries carry the same world, the getters never reach the later one,
// yet it still adds to Count(). The pointer refers to an element of Resources and is valid only
// while that vector is unchanged.
const Content* MapSelectResourceLibrary::Find(WorldType world) const {
    return ResourceCatalogue::First(Resources, [&](const Content& e) { return e.World == world; });
}

int32_t MapSelectResourceLibrary::GetStarBonusTime(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::starBonusTime);
}
std::string MapSelectResourceLibrary::GetWorldImage(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::WorldImage);
}
std::string MapSelectResourceLibrary::GetWorldAdventureImage(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::WorldAdventureImage);
}
std::string MapSelectResourceLibrary::GetWorldIconImage(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::WorldIcon);
}
std::string MapSelectResourceLibrary::GetBackground(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::Background);
}
std::string MapSelectResourceLibrary::GetDoorAnimation(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::doorAnimator);
}
std::string MapSelectResourceLibrary::GetWorldNameString(WorldType world) const {
    return ResourceCatalogue::MemberOr(Find(world), &Content::WorldNameString);
}
Color MapSelectResourceLibrary::GetLightColor(WorldType world) const {
    // White is also the value an entry's LightColor starts with, so the fallback matches an entry
    // whose colour was never set.
    return ResourceCatalogue::MemberOr(Find(world), &Content::LightColor, Color::White());
}

std::optional<MapSelectResourceLibrary> MapSelectResourceLibrary::Parse(const std::string& text,
                                                                        const std::string& where, std::string* error) {
    return ResourceCatalogue::ParseLibrary<MapSelectResourceLibrary>(
        text, where, error, [](JsonReader& in, Content& e) {
            // World is the key that Find compares, so it goes through a reader of its own instead
            // of a plain Read.
            ResourceCatalogue::ReadWorld(in, "World", e.World);
            in.Read("WorldImage", e.WorldImage);
            in.Read("WorldAdventureImage", e.WorldAdventureImage);
            in.Read("WorldIcon", e.WorldIcon);
            in.Read("WorldNameString", e.WorldNameString);
            in.Read("Background", e.Background);
            // The range is checked only when the read succeeded. Zero is accepted, while -1 fails
            // the parse with a message naming the field.
            if (in.Read("starBonusTime", e.starBonusTime) && e.starBonusTime < 0)
                in.Fail("starBonusTime", "must not be negative");
            ReadColor(in, "LightColor", e.LightColor);
            in.Read("doorAnimator", e.doorAnimator);
        });
}

}  // namespace hamroll
