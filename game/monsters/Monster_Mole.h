#pragma once
// The mole: mostly underground. Buried (its collider off, held in place) it can neither hurt
// nor be stomped; every unburrowDelay seconds it peeks ("wait", 0.5 s), surfaces ("unburrow",
// collider on) for burrowDelay seconds and digs in again ("burrow"). Its surfacing animation
// calls FireBullet: two bullets that stop at ground, left and right along the floor.
#include "engine/core/Sequence.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

class Monster_Mole : public MonsterBase {
    HAMROLL_COMPONENT(Monster_Mole)
public:
    float unburrowDelay = 5;
    float burrowDelay = 3;

    bool IsBuried() const { return buried_; }
    // The animation's shot: CIRCLE_NONPASS at speed 10, at 0 and 180 degrees.
    void FireBullet();

    void Awake() override;
    void Start() override;
    void Update() override;
    // Authored values: MonsterBase's, "unburrowDelay" and "burrowDelay".
    void Load(JsonReader& in) override;

private:
    Sequence Act();
    void Bury(bool value);
    bool buried_ = false;
};

}  // namespace hamroll
