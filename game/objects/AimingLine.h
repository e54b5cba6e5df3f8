#pragma once
// The warning line a hazard shows before it fires: from a point along a direction to the first
// "Ground" the ray meets within `rayLength`, or `openLength` long when it meets none. Holds the
// hazard's LineRenderer weakly; with none every call does nothing (and IsShown is false).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hamroll {

class LineRenderer;

class AimingLine {
public:
    void Bind(LineRenderer* line);
    // `direction` is a unit vector.
    void Draw(Vector3 from, Vector2 direction, float rayLength, float openLength);
    void Hide();
    bool IsShown() const;
    // The far end while drawn; `fallback` without a line.
    Vector3 End(Vector3 fallback) const;

private:
    Ref<LineRenderer> line_;
};

}  // namespace hamroll
