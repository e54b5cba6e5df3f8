#pragma once
// What the placed objects and the status object tell the stage builder. The builder
// (game/stage/MapManager) sits above them and implements this; they reach it through
// GameCtrl::GetStageFlow without knowing it.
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
};

}  // namespace hamroll
