/*
 * Draws a two-point line from a raycast and keeps the result in the LineRenderer itself, so
 * IsShown and End read back what Draw and Hide put there.
 */
#include "game/objects/AimingLine.h"

#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace hamroll {

void AimingLine::Bind(LineRenderer* line) { line_ = line; }

void AimingLine::Draw(Vector3 from, Vector2 direction, float rayLength, float openLength) {
    LineRenderer* l = line_.Get();
    if (!l) return;
    RaycastHit2D hit = Physics2D::Raycast(from, direction, rayLength, Layers::Mask({"Ground"}));
    const Vector2 end = hit ? hit.point : Vector2(from) + direction * openLength;
    l->SetUseWorldSpace(true);
    l->SetPositions({from, {end.x, end.y, 0}});
    l->SetEnabled(true);
}

void AimingLine::Hide() {
    if (LineRenderer* l = line_.Get()) l->SetEnabled(false);
}

bool AimingLine::IsShown() const {
    const LineRenderer* l = line_.Get();
    return l && l->enabled();
}

Vector3 AimingLine::End(Vector3 fallback) const {
    const LineRenderer* l = line_.Get();
    // Point 1 is the far end because Draw writes the start first; a line with fewer than two
    // points gives the fallback.
    return l && l->positionCount() > 1 ? l->GetPosition(1) : fallback;
}

}  // namespace hamroll
