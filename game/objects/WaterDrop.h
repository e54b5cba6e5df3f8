#pragma once
// A poison drip hanging under a ceiling. After its first wait it sways, then shows a warning
// line straight down to the ground below it and plays its firing animation; at the animation's
// moment of dropping (DropBullet) the line goes and its own poison drop falls from one unit
// below it at 8 units per second, hurting the ball it meets and bursting into smoke on the
// ground. Then it starts over: one drop about every dropDelay seconds.
// Its flag text is "dropDelay,startDelay", e.g. 1.5,1.5.
//
// The poison is a BulletBase child of the drip, not a member of the bullet pool: it keeps the
// type it was authored with and comes back to the drip (inactive) after each fall.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"
#include "game/objects/AimingLine.h"

namespace hamroll {

class Animator;
class BulletBase;

struct WaterDropDef {
    float dropDelay = 1.5f;
    float startDelay = 1.5f;
};

class WaterDrop : public Component, public FlagKind<WaterDrop, WaterDropDef> {
    HAMROLL_COMPONENT(WaterDrop)
public:
    static const FlagLayout& Flags() {
        using D = WaterDropDef;
        static const FlagLayout layout = FlagLayout::Of<D>(
            "WaterDrop", ",", {FlagLayout::Bind("dropDelay", &D::dropDelay), FlagLayout::Bind("startDelay", &D::startDelay)});
        return layout;
    }

    static constexpr float dropSpeed = 8;
    static constexpr float openLine = 50;  // the warning line's length with no ground below

    // The animation's moment of dropping: the line goes, the poison falls, the cycle restarts.
    void DropBullet();

    bool IsLineShown() const;
    Vector3 LineEnd() const;
    BulletBase* Poison() const { return dropPoison_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // Authored values: the flag fields, "anim" (child path of the drip's animator; "" is this
    // object), "line" (child path of the warning line), "poison" (child path of the poison
    // drop, a BulletBase with an Animator on it or its sprite child).
    void Load(JsonReader& in) override;

private:
    Sequence Drop(bool first);

    std::string animPath_, linePath_ = "Line", poisonPath_ = "Poison";
    Ref<Animator> anim_;
    AimingLine line_;
    Ref<BulletBase> dropPoison_;
    Ref<Animator> poisonAnim_;
    SequenceHandle drop_;
};

}  // namespace hamroll
