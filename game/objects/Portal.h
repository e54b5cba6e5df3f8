#pragma once
// A portal sends the ball to the portal whose number it names, half a unit above it, keeping the
// ball's velocity. The arrival portal remembers the ball until it has left it once, so the ball
// is not sent straight back. Two portals naming each other form a two-way pair; a chain
// A->B->C works one way; a portal naming itself or a missing number does nothing.
//
// Flag text: "portalIndex,portalDestination,color" (color 0 red, 1 blue), e.g. 2,1,0; with only
// two fields the authored colour stays.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/map/FlagKind.h"

namespace hamroll {

class Animator;
class BoxCollider2D;
class Collider2D;

// A portal's authored values, as templates and flag texts give them.
struct PortalDef {
    enum class PortalColor : int { RED = 0, BLUE = 1 };
    int portalIndex = 0;
    int portalDestination = 0;
    PortalColor color = PortalColor::RED;
};

class Portal : public Component, public FlagKind<Portal, PortalDef> {
    HAMROLL_COMPONENT(Portal)
public:
    using PortalColor = PortalDef::PortalColor;
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<PortalDef>(
            "Portal", ",",
            {FlagLayout::Bind("portalIndex", &PortalDef::portalIndex),
             FlagLayout::Bind("portalDestination", &PortalDef::portalDestination),
             FlagLayout::Bind("color", &PortalDef::color).Range(0, 1).Optional()});
        return layout;
    }

    int GetIndex() const { return def_.portalIndex; }
    int GetDestination() const { return def_.portalDestination; }
    PortalColor GetColor() const { return def_.color; }
    // The ball arrived here by warp: it stays here until it leaves.
    void SetEnter();
    bool IsEnter() const { return isEnter_; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Authored values: "color" (0 red, 1 blue), "portalIndex", "portalDestination".
    void Load(JsonReader& in) override;

private:
    void Warp(GameObject& ball);
    void Twinkle(Vector3 at);

    Ref<BoxCollider2D> col_;
    Ref<Animator> anim_;
    bool isEnter_ = false;
    std::vector<Collider2D*> hitCheck_;
    bool isCheckEnter_ = false;
};

}  // namespace hamroll
