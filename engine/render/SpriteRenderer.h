#pragma once
// Draws one sprite at its object's transform. A sprite is an image resource path without
// extension ("Sprites/Ball/ball_red"): an SVG rasterised at the size it is drawn, or a PNG.
// The sprite's size in world units is `size` (default 1 x 1), centred on `pivot`.
// Draw order: sorting layer (by the order of RenderSettings' layer list), then order in layer,
// then larger z first.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/TextureSlot.h"

namespace hamroll {

class SpriteRenderer : public Component {
    HAMROLL_COMPONENT(SpriteRenderer)
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& spritePath) { sprite_ = spritePath; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }

    // Drawn size in world units before the transform's scale (stretched sprites such as fan
    // columns change it at run time).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    // Pivot in 0..1 of the sprite (0.5, 0.5 is the centre).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }

    const std::string& sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Authored values: "sprite", "color" ("#RRGGBB[AA]"), "size" {x,y}, "pivot" {x,y},
    // "flipX", "flipY", "sortingLayer", "order".
    void Load(JsonReader& in) override;

    // Visibility is the component's enabled flag (and its object's activity): a disabled
    // sprite is not drawn.
    void OnEnable() override;
    void OnDisable() override;
    ~SpriteRenderer() override;

private:
    friend struct RenderAccess;
    TextureSlot texture_;  // the raster last drawn, kept so the cache knows it is in use
    std::string sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    Vector2 size_{1, 1};
    Vector2 pivot_{0.5f, 0.5f};
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace hamroll
