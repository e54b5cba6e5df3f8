#pragma once
// A key that a colour switch turns on and off. While inactive it shows its empty look and cannot
// be taken. Its flag text is "color,isActive" (color 0 red, 1 green, 2 blue), e.g. 1,True.
// Each colour also carries its own symbol in the art (a heart, a leaf, a drop), so the colours
// can be told apart without seeing them.
#include <string>

#include "engine/core/Ref.h"
#include "game/objects/ColorBlockSwitch.h"
#include "game/objects/Key.h"

namespace hamroll {

class SpriteRenderer;

class ColorKey : public Key, public FlagKind<ColorKey, ColorDef> {
    HAMROLL_COMPONENT(ColorKey)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ColorDef>("ColorKey", ",", ColorDef::Fields());
        return layout;
    }

    ColorBlockSwitch::ColorType Color() const { return def_.color; }
    bool IsActive() const { return def_.isActive; }

    // Takes the collider and applies ToggleKey with the current isActive.
    void Setup();
    // Active (takeable, full look) or not (empty look, no collider).
    void ToggleKey(bool value);

    // The sprites of each look: "<base>_<Colour>" and "<base>_<Colour>_Empty".
    const std::string& FullSprite() const { return fullSprite_; }
    const std::string& EmptySprite() const { return emptySprite_; }

    void Awake() override;
    void OnDestroy() override;
    // Authored values: "color" (0..2), "isActive", "spriteBase" (default Sprites/Objects/ColorKey),
    // "keySprite" (child path of the shown sprite; "" is this object).
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { Setup(); }

private:
    void UpdateSprites();

    std::string spriteBase_ = "Sprites/Objects/ColorKey";
    std::string keySpritePath_;
    Ref<SpriteRenderer> keySprite_;
    std::string emptySprite_;
    std::string fullSprite_;
};

}  // namespace hamroll
