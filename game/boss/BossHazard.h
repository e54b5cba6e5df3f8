#pragma once
// What lasers and electric traps share: they hurt the ball (1 damage, on the "Player" layer)
// every frame their box collider is on, and only then; the ball's invincibility after a hit
// spares it the frames that follow. The collider is switched by the device's own calls or by
// its animation ("enabled" tracks of BoxCollider2D).
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;
class BoxCollider2D;

class BossHazard : public Component {
public:
    // The collider is on: touching the device hurts.
    bool IsHurting() const;

    void Awake() override;
    void Update() override;

protected:
    void Trigger(const char* name);

    Ref<BoxCollider2D> col_;
    Ref<Animator> anim_;
};

// A boss's laser: Ready shows the warning ("ready"), Fire the beam ("fire"); the animation
// switches the collider on for the beam and off again. It wakes with the collider off. Its beam
// runs BeamLength units along its local up from half a unit past the emitter (the template's
// collider; the map checker closes those cells).
class BossLaser : public BossHazard {
    HAMROLL_COMPONENT(BossLaser)
public:
    static constexpr int BeamLength = 8;

    void Ready() { Trigger("ready"); }
    void Fire() { Trigger("fire"); }

    void Awake() override;
    void OnDestroy() override;
};

// An electric trap on the arena's floor or walls: SetActive(true) switches the collider on and
// plays "fire", SetActive(false) switches it off and plays "hide". Authored value: "isActive"
// (on from the start; default false).
class BossElectricTrap : public BossHazard {
    HAMROLL_COMPONENT(BossElectricTrap)
public:
    void SetActive(bool value);

    void Awake() override;
    void OnDestroy() override;
    void Load(JsonReader& in) override;

private:
    bool isActive_ = false;
};

}  // namespace hamroll
