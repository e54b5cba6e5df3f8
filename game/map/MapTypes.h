#pragma once
// The world, stage and map numbers of the game. They are stored in the save file and name the
// map folders, so the values are part of the formats. The map record re-exports them as
// MapData::WorldType, MapData::StageType and MapData::MapType.
namespace hamroll {

enum class WorldType : int {
    World1 = 1, World2 = 2, World3 = 3, World4 = 4, World5 = 5,
    World6 = 6, World7 = 7, World8 = 8, World9 = 9, World10 = 10,
};

// Acts 1..3 and the boss stage are the stages of the map-flag index. The tutorial is stage
// number 0 of world 1; ETC is the folder of the adventure break map.
// Bonus: a world's extra boss arena (the ice world's snowman), played on its own, outside the
// acts, the adventure and the save's clear records.
enum class StageType : int { Stage1 = 1, Stage2 = 2, Stage3 = 3, Boss = 4, Adventure = 5, Cutscene = 6, ETC = 7, Bonus = 8 };

// A map's number within its stage folder.
enum class MapType : int { Map1 = 1, Map2 = 2, Map3 = 3, Map4 = 4, Map5 = 5 };

}  // namespace hamroll
