#pragma once
// A player for the headless game: each frame it looks at the current map (where the ball is
// and how it moves, the keys and monsters still to collect, the door, the colour switches
// already pressed), plans a way through the map checker's cell graph of roll, fall, bounce,
// portal and wrap moves, and steers along it by pressing and releasing the arrow keys through
// engine/input, exactly as a person at the keyboard would. It never moves the ball itself.
//
// Goal: the nearest collectable thing (a key, an active colour key, a monster to land on)
// while the ball has room for another key and keys are still missing, else the key door, or
// once no key is missing the nearest way out: the key door or a heart, time or coin door still
// open (an adventure break map has only those; a hurt ball takes the heart door while it is open).
// When nothing can be planned it rolls one way and turns round now and then, which on a
// wrapping map usually opens up a plan again.
//
//   Autopilot bot;
//   for (;;) { bot.Tick(); Runtime::Step(); }
#include <memory>
#include <optional>
#include <string>

#include "game/objects/Door.h"

namespace hamroll {

class Autopilot {
public:
    Autopilot();
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Reads the game and sets the arrow keys for the next frame. Call once before every
    // Runtime::Step(); does nothing but let go of the keys while no map is in play.
    void Tick();
    // Lets go of every key it holds.
    void Release();
    // Leaves through heart, time and coin doors of this kind only (none: the nearest open one, the
    // heart door for a hurt ball).
    void TakeDoor(std::optional<Door::DoorType> kind);

    // What it is heading for, e.g. "key (8,27)", "door (15,4)", "wander".
    const std::string& Goal() const;
    // -1, 0 or +1: the direction held after the last Tick.
    int Held() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hamroll
