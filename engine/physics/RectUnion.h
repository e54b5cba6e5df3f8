#pragma once
// The union of axis-aligned rectangles, as a tile layer's combined collider needs it:
// closed outlines with the solid on their left (outer boundaries counter-clockwise, holes
// clockwise) for seam-free contacts, and a few merged rectangles covering the same area for
// queries. Coordinates closer than `snap` are treated as one, so nearly touching pieces join
// and no outline has an edge shorter than `snap`.
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

class RectUnion {
public:
    struct Result {
        std::vector<std::vector<Vector2>> loops;  // corners only; no repeated or collinear points
        std::vector<Rect> rects;                  // disjoint, row runs merged upwards
    };
    static Result Build(const std::vector<Rect>& rects, float snap = 0.03f);
};

}  // namespace hamroll
