/*
 * Registers the sprite with RenderQueue while it is enabled and reads its authored values. The
 * destructor removes it as well, so the queue keeps no pointer to a destroyed sprite.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"

namespace hamroll {

void SpriteRenderer::OnEnable() { RenderQueue::Add(this, DrawKind::Sprite); }
void SpriteRenderer::OnDisable() { RenderQueue::Remove(this); }
SpriteRenderer::~SpriteRenderer() { RenderQueue::Remove(this); }

void SpriteRenderer::Load(JsonReader& in) {
    in.Read("sprite", sprite_);
    ReadColor(in, "color", color_);
    ReadVector2(in, "size", size_);
    ReadVector2(in, "pivot", pivot_);
    in.Read("flipX", flipX_);
    in.Read("flipY", flipY_);
    in.Read("sortingLayer", sortingLayer_);
    in.Read("order", sortingOrder_);
}

}  // namespace hamroll
