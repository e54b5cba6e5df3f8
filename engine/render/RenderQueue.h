#pragma once
// The drawers that are live (enabled, on active objects), in registration order, and their
// draw order. World drawers sort back to front by sorting layer (RenderSettings' list), then
// order in layer, then larger z first (further from the camera), then the order they were
// enabled in. Canvases sort by their sortingOrder, then the order they were enabled in.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hamroll {

class Component;
class Canvas;

enum class DrawKind { Sprite, Tilemap, Line, Canvas };

struct DrawItem {
    Component* component = nullptr;
    DrawKind kind = DrawKind::Sprite;
    int layer = 0;  // index in the sorting layer list
    int order = 0;
    float z = 0;
    std::uint64_t sequence = 0;
};

class RenderQueue {
public:
    // Called by the drawers themselves when enabled / disabled.
    static void Add(Component* component, DrawKind kind);
    static void Remove(Component* component);

    // The world drawers, back to front.
    static std::vector<DrawItem> Sorted();
    // The canvases that are not inside another canvas, back to front.
    static std::vector<Canvas*> RootCanvases();
    static size_t Count();
};

}  // namespace hamroll
