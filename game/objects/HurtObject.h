#pragma once
// Hazards that hurt the ball on contact and cannot be stomped or destroyed.
//   HurtObject  fixed thorns: always hurting.
//   Spike       pops out of the floor and back in. Its flag text is
//               "isBurrowed,toggleDelay,startingToggleDelay", e.g. False,2,0.5: raised at once,
//               retracted after 0.5 s, then toggling every 2 s. Retracted it never hurts.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"

namespace hamroll {

class Animator;
class BoxCollider2D;

class HurtObject : public Component {
    HAMROLL_COMPONENT(HurtObject)
public:
    void Awake() override;
    void Update() override;

protected:
    Ref<BoxCollider2D> box_;
};

struct SpikeDef {
    bool isBurrowed = false;
    float toggleDelay = 2;
    float startingToggleDelay = 0;
};

class Spike : public Component, public FlagKind<Spike, SpikeDef> {
    HAMROLL_COMPONENT(Spike)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<SpikeDef>(
            "Spike", ",",
            {FlagLayout::Bind("isBurrowed", &SpikeDef::isBurrowed), FlagLayout::Bind("toggleDelay", &SpikeDef::toggleDelay),
             FlagLayout::Bind("startingToggleDelay", &SpikeDef::startingToggleDelay)});
        return layout;
    }

    bool IsBurrowed() const { return def_.isBurrowed; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Authored values: "anim" (child path of the animator; "" is this object) and the flag fields.
    void Load(JsonReader& in) override;

private:
    // Retracted (true: trigger "burrow", collider off) or raised (trigger "unburrow", collider on).
    void Apply();
    Sequence Cycle();

    Ref<BoxCollider2D> col_;
    Ref<Animator> anim_;
    std::string animPath_;
};

}  // namespace hamroll
