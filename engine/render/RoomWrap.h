#pragma once
// Marks an object that wraps around the room's edges (the ball, monsters, bullets, the keys
// trailing the ball). While one of its sprites, or a sprite of its children, overlaps an edge
// of the room (RenderSettings: 18 x 32 units, origin at the bottom left), the sprite is drawn
// a second time one room width or height away, so the part that crossed the edge shows at the
// opposite one and nothing pops from side to side. Near a corner it is drawn up to four times.
// Drawing only: where the object is and how it wraps is its own business.
#include "engine/core/Object.h"

namespace hamroll {

class RoomWrap : public Component {
    HAMROLL_COMPONENT(RoomWrap)
};

}  // namespace hamroll
