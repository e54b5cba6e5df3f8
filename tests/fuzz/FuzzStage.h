#pragma once
// A headless game scene for the fuzz targets that need the stage builder.
namespace hamroll {
class MapManager;
}

namespace hamroll::fuzz {

// The stage builder of world 1, act 1, started through the game's start-up path, with its
// first map built; started again whenever the run before has ended.
MapManager* ReadyBuilder();

}  // namespace hamroll::fuzz
