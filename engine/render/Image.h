#pragma once
// A screen-space picture: fills its object's RectTransform with a sprite (an image resource
// path as SpriteRenderer takes it, SVGs rasterised at the drawn size) or, with no sprite, a
// plain rectangle of its colour. Needs a RectTransform under a Canvas to be drawn.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/TextureSlot.h"

namespace hamroll {

class Image : public Component {
    HAMROLL_COMPONENT(Image)
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& spritePath) { sprite_ = spritePath; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Keep the sprite's aspect ratio inside the rectangle (centred) instead of stretching.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    // Whether pointer hits land on this image (read by the UI toolkit).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }

    // Authored values: "sprite", "color" ("#RRGGBB[AA]"), "preserveAspect", "raycastTarget".
    void Load(JsonReader& in) override;

private:
    friend struct RenderAccess;
    TextureSlot texture_;
    std::string sprite_;
    Color color_ = Color::White();
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

}  // namespace hamroll
