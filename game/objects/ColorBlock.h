#pragma once
// A block that a colour switch of its colour turns solid or passable. Its flag text is
// "color,isActive", e.g. 2,False.
#include <string>

#include "engine/core/Object.h"
#include "game/objects/ColorBlockSwitch.h"

namespace hamroll {

class ColorBlock : public Component, public FlagKind<ColorBlock, ColorDef> {
    HAMROLL_COMPONENT(ColorBlock)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ColorDef>("ColorBlock", ",", ColorDef::Fields());
        return layout;
    }

    ColorBlockSwitch::ColorType Color() const { return def_.color; }
    bool IsActive() const { return def_.isActive; }
    // Solid (true) or passable (false).
    virtual void ToggleBlock(bool value);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnFlagsSet() override { ToggleBlock(def_.isActive); }
};

}  // namespace hamroll
