#pragma once
// An electric turret: a beam along its local x axis, electricLength units long (no longer than
// its beam segments), on for electricRemainTime, off for electricDelay, after a first wait of
// electricStartDelay. Its flag text is "electricLength,electricStartDelay,electricRemainTime,
// electricDelay", e.g. 3,1,2,2. A manually controlled turret fires only through Fire / FireEnd.
// The beam switches on when the turret's "fire" animation calls SetAnimationTrigger; its
// segments flicker through the beam sprites every 0.1 s.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"

namespace hamroll {

class Animator;
class BoxCollider2D;
class SpriteRenderer;

struct ElectricTurretDef {
    int electricLength = 3;
    float electricStartDelay = 1;
    float electricRemainTime = 2;
    float electricDelay = 2;
};

class ElectricTurret : public Component, public FlagKind<ElectricTurret, ElectricTurretDef> {
    HAMROLL_COMPONENT(ElectricTurret)
public:
    static const FlagLayout& Flags() {
        using D = ElectricTurretDef;
        static const FlagLayout layout = FlagLayout::Of<D>(
            "ElectricTurret", ",",
            {FlagLayout::Bind("electricLength", &D::electricLength).Range(0, 64),
             FlagLayout::Bind("electricStartDelay", &D::electricStartDelay),
             FlagLayout::Bind("electricRemainTime", &D::electricRemainTime),
             FlagLayout::Bind("electricDelay", &D::electricDelay)});
        return layout;
    }

    // One manual beam: the firing animation, then the beam until FireEnd.
    void Fire();
    // Beam off: collider off, segments hidden, trigger "fireend"; a charge under way is dropped.
    void FireEnd();
    // The animation's moment of firing.
    void SetAnimationTrigger() { isTriggered_ = true; }

    // The beam's length after clamping to the segments, and whether it is on.
    int ElectricLength() const { return def_.electricLength; }
    bool IsBeamOn() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Authored values: the flag fields, "isManualControl", "beam" (child path whose children are
    // the segments), "beamSprites" (list of sprite paths cycled along the beam).
    void Load(JsonReader& in) override;

private:
    void Size();
    void ShowBeam(bool on);
    Sequence Flicker();
    Sequence Automatic();
    Sequence Charge();

    bool isManualControl_ = false;
    bool isTriggered_ = false;
    int currentAnimationFrame_ = 0;
    std::string beamPath_ = "Beam";
    std::vector<std::string> electricLineSprites_;
    std::vector<Ref<SpriteRenderer>> electricLine_;
    Ref<Animator> animator_;
    Ref<BoxCollider2D> col_;
    SequenceHandle charge_;  // the manual charge under way, if any
};

}  // namespace hamroll
