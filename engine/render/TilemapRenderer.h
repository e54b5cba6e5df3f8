#pragma once
// Draws the Tilemap on its own object: each tile's sprite fills its cell, transformed by the
// cell's matrix about the cell centre (flips, quarter turns), tinted by the tile's colour and
// this renderer's colour. The whole map sorts as one item (sorting layer, order, z); tiles
// inside it draw in the map's cell order.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/TextureSlot.h"

namespace hamroll {

class TilemapRenderer : public Component {
    HAMROLL_COMPONENT(TilemapRenderer)
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::string& sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Authored values: "color", "sortingLayer", "order".
    void Load(JsonReader& in) override;

    void OnEnable() override;
    void OnDisable() override;
    ~TilemapRenderer() override;

private:
    friend struct RenderAccess;
    Color color_ = Color::White();
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    std::map<std::string, TextureSlot> textures_;  // by tile sprite
    std::uint64_t seenChange_ = ~std::uint64_t{0};  // the map's change count the slots match
};

}  // namespace hamroll
