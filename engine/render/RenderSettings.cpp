/*
 * Turns sorting layer names into list positions that draw order can compare, using one
 * process-wide list and a set of the unknown names already warned about.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace hamroll {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Background", "Default", "Tilemap", "Object", "Monster",
                                           "Player", "Effect", "Foreground"};
    return layers;
}
std::set<std::string>& Reported() { static std::set<std::string> names; return names; }
}  // namespace

const std::vector<std::string>& RenderSettings::SortingLayers() { return Layers(); }

// "Default" has to be in the list, since unknown names fall back to it. If absent it goes in at
// the very back: {"A", "B"} becomes Default 0, A 1, B 2.
void RenderSettings::SetSortingLayers(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
    // Names are judged afresh against the new list, so one still unknown is reported again.
    Reported().clear();
}

int RenderSettings::SortingLayerIndex(const std::string& name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    // insert reports true only for a new name, which keeps a per-frame lookup from flooding the
    // log.
    if (Reported().insert(name).second) Log::Warning("render: unknown sorting layer \"", name, "\", drawn as \"Default\"");
    return static_cast<int>(std::find(layers.begin(), layers.end(), "Default") - layers.begin());
}

}  // namespace hamroll
