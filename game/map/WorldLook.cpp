/*
 * Parses the per-world backdrop table once, at construction, and answers lookups from the entries
 * kept in memory. A missing or malformed file leaves the table empty, and an entry that cannot be
 * read is dropped without losing the ones after it.
 */
#include "game/map/WorldLook.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {

WorldLook::WorldLook(const std::string& resource) {
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) return;
    std::string error;
    std::optional<Json> json = ParseJson(*text, &error);
    if (!json) {
        Log::Error(resource, ": not valid JSON (", error, ")");
        return;
    }
    JsonReader reader(*json, resource);
    const Json* worlds = reader.Get("worlds");
    if (!worlds || !worlds->is_array()) {
        Log::Error(resource, " at /worlds: should be an array");
        return;
    }
    for (size_t i = 0; i < worlds->size(); ++i) {
        JsonReader item = reader.Element((*worlds)[i], i, "worlds");
        Entry entry;
        std::string light;
        item.Read("world", entry.world);
        item.Read("background", entry.background);
        item.Read("light", light);
        if (!item.Ok()) {
            Log::Error(item.Error());
            continue;
        }
        // A bad tint costs only the tint: the entry keeps its background, and the colour is reset
        // so nothing left by the failed parse is used.
        if (!light.empty() && !Color::FromHex(light.c_str(), entry.light)) {
            Log::Error(resource, " at ", item.Pointer("light"), ": \"", light, "\" is not #RRGGBB or #RRGGBBAA");
            entry.light = Color::Clear();
        }
        entries_.push_back(std::move(entry));
    }
}

const WorldLook::Entry& WorldLook::Get(int world) const {
    // Static, so the returned reference outlives the call.
    static const Entry none;
    for (const Entry& e : entries_)
        if (e.world == world) return e;
    return none;
}

}  // namespace hamroll
