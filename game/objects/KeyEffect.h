#pragma once
// One flying key shown when the ball hands keys in at a door: it appears at the door, scatters
// towards a random point for a second, then homes in on the door and vanishes with a twinkle.
// The door keeps a few of them as inactive children and starts the free ones.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class KeyEffect : public Component {
    HAMROLL_COMPONENT(KeyEffect)
public:
    // Starts the flight towards `target` (the door's position object). Only the first key of a
    // hand-in plays the door sound, once its scatter is over.
    void Generate(Transform* target, bool isSound);
    bool IsFlying() const { return gameObject().activeSelf(); }

    // Seconds of the scatter phase.
    float _waitSec = 1.0f;

    // Authored values: "waitSec".
    void Load(JsonReader& in) override;

private:
    Sequence Fly(Vector3 scatter);

    Ref<GameObject> target_;
    bool isSound_ = false;
};

}  // namespace hamroll
