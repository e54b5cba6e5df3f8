#pragma once
// A block that a colour switch of its colour turns solid or passable. Its flag text is
// "color,isActive", e.g. 2,False.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/objects/ColorBlockSwitch.h"

namespace hamroll {

class BoxCollider2D;
class SpriteRenderer;

class ColorBlock : public Component, public FlagKind<ColorBlock, ColorDef> {
    HAMROLL_COMPONENT(ColorBlock)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ColorDef>("ColorBlock", ",", ColorDef::Fields());
        return layout;
    }

    ColorBlockSwitch::ColorType Color() const { return def_.color; }
    bool IsActive() const { return def_.isActive; }
    // Solid (true: collider on, full look; monsters inside are crushed) or passable (false).
    virtual void ToggleBlock(bool value);

    void Awake() override;
    void OnDestroy() override;
    // Authored values: the flag fields, "spriteBase" (default Sprites/Objects/ColorBlock; the looks
    // are "<base>_<Colour>" and "<base>_<Colour>_Empty") and "sprite" (child path of the shown
    // sprite; "" is this object).
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { ToggleBlock(def_.isActive); }

private:
    // Every monster overlapping the block's box dies (and counts as killed).
    void Crush();

    std::string spriteBase_ = "Sprites/Objects/ColorBlock";
    std::string spritePath_;
    Ref<BoxCollider2D> col_;
    Ref<SpriteRenderer> ren_;
};

}  // namespace hamroll
