#pragma once
// A colour switch: pressing it flips every colour key, block and switch of its colour
// (ColorBlockSwitch::ToggleColor). Its flag text is "color,isActive", e.g. 0,True.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/map/FlagKind.h"

namespace hamroll {

class BoxCollider2D;
class SpriteRenderer;

// The authored state of every coloured kind (keys, blocks, switches).
struct ColorDef {
    // Colours of keys, blocks and switches; each also carries a symbol in its art.
    enum class ColorType : int { RED = 0, GREEN = 1, BLUE = 2 };
    ColorType color = ColorType::RED;
    bool isActive = true;

    // The fields of a coloured kind's flag text.
    static std::vector<FlagLayout::Field> Fields() {
        return {FlagLayout::Bind("color", &ColorDef::color).Range(0, 2), FlagLayout::Bind("isActive", &ColorDef::isActive)};
    }
};

class ColorBlockSwitch : public Component, public FlagKind<ColorBlockSwitch, ColorDef> {
    HAMROLL_COMPONENT(ColorBlockSwitch)
public:
    using ColorType = ColorDef::ColorType;
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ColorDef>("ColorBlockSwitch", ",", ColorDef::Fields());
        return layout;
    }

    ColorType Color() const { return def_.color; }
    bool IsActive() const { return def_.isActive; }
    // Raised (true: pressable, raised look) or pressed (false).
    virtual void ToggleSwitch(bool value);
    // "Red", "Green" or "Blue": the colour's part of the sprite names.
    static const char* ColourName(ColorType color);

    // A switch of this colour was pressed: flips every colour key, block and switch of it.
    static void ToggleColor(ColorType color);

    void Awake() override;
    void OnDestroy() override;
    // While raised: a ball landing on it (falling, not grounded, above the switch) presses it.
    void Update() override;
    // Authored values as ColorBlock's, with "spriteBase" default Sprites/Objects/ColorSwitch.
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { ToggleSwitch(def_.isActive); }

private:
    std::string spriteBase_ = "Sprites/Objects/ColorSwitch";
    std::string spritePath_;
    Ref<BoxCollider2D> col_;
    Ref<SpriteRenderer> ren_;
};

}  // namespace hamroll
