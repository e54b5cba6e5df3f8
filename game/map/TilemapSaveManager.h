#pragma once
// Marks the tile layers a map is authored on. Maps are written by the map compiler
// (tools/mapc), so in the game this component does nothing; it exists so authored scenes
// that carry it still load.
#include "engine/core/Object.h"

namespace hamroll {

class TilemapSaveManager : public Component {
    HAMROLL_COMPONENT(TilemapSaveManager)
};

}  // namespace hamroll
