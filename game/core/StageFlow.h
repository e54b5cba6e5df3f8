#pragma once
// What the placed objects, the status object and the run controller ask of the stage builder.
// The builder (game/stage/MapManager) sits above them and implements this; they reach it
// through GameCtrl::GetStageFlow without knowing it.
#include <string>

namespace hamroll {

class Door;

class IStageFlow {
public:
    virtual ~IStageFlow() = default;
    // After a key pick-up: the door's arrow and exit look.
    virtual void CheckKey() = 0;
    // The ball hands its keys in at the key door.
    virtual void ReturnKey() = 0;
    // Leaves the map through this door.
    virtual void DoorIn(Door* door) = 0;
    // Builds the first map of an act, the boss stage or the tutorial (stage 0); of the world's
    // adventure run.
    virtual void LoadStage(int world, int stage) = 0;
    virtual void LoadAdventureMode(int world) = 0;
    // One line for the debug overlay: map, keys left, cleared.
    virtual std::string DebugLine() const = 0;
};

}  // namespace hamroll
