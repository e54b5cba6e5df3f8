#pragma once
// The one place that ties world units to pixels, and the draw-order layer list.
//
// The room is 18 x 32 world units with its origin at the bottom-left corner, y up. The game is
// laid out for a 1080 x 1920 portrait screen, which shows one unit as 60 pixels; at any other
// size the camera fit (letterboxing to 9:16) keeps the whole room in view, so one unit is
// always viewport height / 32 pixels.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

class RenderSettings {
public:
    static constexpr float kRoomWidth = 18.0f;
    static constexpr float kRoomHeight = 32.0f;
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
    static constexpr float kReferencePixelsPerUnit = kReferenceHeight / kRoomHeight;  // 60
    static constexpr float kTargetAspect = kReferenceWidth / static_cast<float>(kReferenceHeight);  // 0.5625
    // The main camera: half the room's height, looking at the room's centre.
    static constexpr float kRoomOrthographicSize = kRoomHeight / 2;
    static constexpr Vector2 RoomCenter() { return {kRoomWidth / 2, kRoomHeight / 2}; }
    // Colour of the window outside every camera's viewport (the letterbox bars).
    static constexpr Color BarColor() { return {0.06f, 0.06f, 0.08f, 1}; }

    // Sorting layers, back to front. Renderers name one ("Default" when unset); an unknown
    // name is reported once and sorts as "Default".
    static const std::vector<std::string>& SortingLayers();
    static void SetSortingLayers(std::vector<std::string> backToFront);
    // Position of a layer in the list; "Default"'s position for an unknown name.
    static int SortingLayerIndex(const std::string& name);
};

}  // namespace hamroll
