#pragma once
// A bullet turret: after its first wait it shows an aiming line for 0.7 s, plays its firing
// animation and shoots one bullet of its kind along its direction, once every shotDelay + 0.3 s.
// Its flag text is "shotDelay,startDelay,speed,direction" (direction in degrees, 0 right),
// e.g. 1.5,1.5,6,270. The aiming line runs to the first ground ahead, or 50 units with none.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"
#include "game/objects/AimingLine.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/EffectLibrary.h"

namespace hamroll {

class Animator;

struct BulletGeneratorDef {
    float shotDelay = 1.5f;
    float startDelay = 1.5f;
    float speed = 6;
    float direction = 270;
};

class BulletGenerator : public Component, public FlagKind<BulletGenerator, BulletGeneratorDef> {
    HAMROLL_COMPONENT(BulletGenerator)
public:
    static const FlagLayout& Flags() {
        using D = BulletGeneratorDef;
        static const FlagLayout layout = FlagLayout::Of<D>(
            "BulletGenerator", ",",
            {FlagLayout::Bind("shotDelay", &D::shotDelay), FlagLayout::Bind("startDelay", &D::startDelay),
             FlagLayout::Bind("speed", &D::speed), FlagLayout::Bind("direction", &D::direction)});
        return layout;
    }

    // One shot now: a bullet from the pool and the muzzle effect.
    void Fire();
    // The aiming line: shown, and where it ends.
    bool IsLineShown() const;
    Vector3 LineEnd() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // Authored values: the flag fields, "anim" and "sprite" (child paths; "" is this object),
    // "line" (child path of the aiming line), "fireAnimationDelay", "bulletType", "effectType".
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override;

private:
    Sequence Shoot();
    void DrawLine();

    float fireAnimationDelay_ = 0.3f;
    int bulletType_ = 0;
    int effectType_ = static_cast<int>(EffectLibrary::EffectType::SHOT);
    std::string animPath_, spritePath_, linePath_ = "Line";
    Ref<Animator> anim_;
    Ref<GameObject> sprite_;
    AimingLine line_;
};

}  // namespace hamroll
