/*
 * Stores a line's points and hands them out as flat world positions, taking local points through
 * the object's transform. The component is in RenderQueue, under the Line kind, from OnEnable
 * until OnDisable or destruction. Load fills it from authored JSON.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"

namespace hamroll {

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions_.size());
    if (useWorldSpace_) {
        for (const Vector3& p : positions_) out.emplace_back(p.x, p.y);
    } else {
        Matrix4x4 m = transform().localToWorldMatrix();
        for (const Vector3& p : positions_) {
            Vector3 w = m.MultiplyPoint(p);
            out.emplace_back(w.x, w.y);
        }
    }
    return out;
}

void LineRenderer::OnEnable() { RenderQueue::Add(this, DrawKind::Line); }
void LineRenderer::OnDisable() { RenderQueue::Remove(this); }
// Taken off the queue here too, so that no pointer to a dead object stays in it.
LineRenderer::~LineRenderer() { RenderQueue::Remove(this); }

void LineRenderer::Load(JsonReader& in) {
    if (const Json* points = in.Get("points")) {
        if (!points->is_array()) {
            in.Fail("points", "must be a list of {x,y}");
        } else {
            // Points are gathered aside and moved in only when all of them parse; one bad entry
            // stops the loop and leaves the old list whole.
            std::vector<Vector3> read;
            bool ok = true;
            for (size_t i = 0; i < points->size() && ok; ++i) {
                Vector2 p;
                ok = ParseVector2((*points)[i], p);
                if (ok) read.emplace_back(p);
                else in.Fail("points/" + std::to_string(i), "must be {\"x\": number, \"y\": number}");
            }
            if (ok) positions_ = std::move(read);
        }
    }
    float width = 0;
    // Read first because it sets both ends: width 0.2 with endWidth 0.05 gives a line tapering
    // from 0.2 to 0.05. The same holds for color before endColor.
    if (in.Has("width") && in.Read("width", width)) SetWidth(width);
    in.Read("startWidth", startWidth_);
    in.Read("endWidth", endWidth_);
    Color c;
    if (in.Has("color") && ReadColor(in, "color", c)) SetColor(c);
    ReadColor(in, "endColor", endColor_);
    in.Read("worldSpace", useWorldSpace_);
    in.Read("sortingLayer", sortingLayer_);
    in.Read("order", sortingOrder_);
}

}  // namespace hamroll
