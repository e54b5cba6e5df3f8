#pragma once
// One kind of tile as the tile catalogue defines it. Tiles are shared: a Tilemap's cells point
// at tiles owned by the catalogue, which outlives every map built from it.
#include <string>

#include "engine/core/Math.h"

namespace hamroll {

struct Tile {
    // How a cell holding this tile takes part in its layer's combined collider.
    enum class ColliderType {
        None,    // no collision
        Sprite,  // the sprite's outline; tiles here are square, so the whole cell
        Grid,    // the whole cell
    };

    std::string name;    // key in the tile catalogue and in map texts
    std::string sprite;  // image resource path without extension ("Tiles/World1/ground_01")
    Color color = Color::White();
    ColliderType colliderType = ColliderType::Sprite;

    bool HasCollider() const { return colliderType != ColliderType::None; }
};

}  // namespace hamroll
