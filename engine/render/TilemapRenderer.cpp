/*
 * Lists the renderer in the render queue on enable, takes it out on disable, and reads its
 * authored values.
 */
#include "engine/render/TilemapRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"

namespace hamroll {

void TilemapRenderer::OnEnable() { RenderQueue::Add(this, DrawKind::Tilemap); }
void TilemapRenderer::OnDisable() { RenderQueue::Remove(this); }
// The queue was given `this`, which must not stay there after destruction.
TilemapRenderer::~TilemapRenderer() { RenderQueue::Remove(this); }

void TilemapRenderer::Load(JsonReader& in) {
    ReadColor(in, "color", color_);
    in.Read("sortingLayer", sortingLayer_);
    in.Read("order", sortingOrder_);
}

}  // namespace hamroll
