#include "game/objects/ColorKey.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/FlagText.h"

namespace hamroll {

namespace {
const char* ColourName(ColorBlockSwitch::ColorType c) {
    switch (c) {
        case ColorBlockSwitch::ColorType::RED: return "Red";
        case ColorBlockSwitch::ColorType::GREEN: return "Green";
        case ColorBlockSwitch::ColorType::BLUE: return "Blue";
    }
    return "Red";
}
}  // namespace

void ColorKey::Load(JsonReader& in) {
    int c = static_cast<int>(color);
    if (in.Read("color", c) && (c < 0 || c > 2)) in.Fail("color", "must be 0, 1 or 2");
    else color = static_cast<ColorBlockSwitch::ColorType>(c);
    in.Read("isActive", isActive);
    in.Read("spriteBase", spriteBase_);
    in.Read("keySprite", keySpritePath_);
}

void ColorKey::Awake() {
    Key::Awake();
    if (!keySpritePath_.empty()) {
        if (Transform* t = transform().Find(keySpritePath_)) keySprite = t->gameObject().GetComponent<SpriteRenderer>();
    }
    if (!keySprite) keySprite = GetComponent<SpriteRenderer>();
    Setup();
}

void ColorKey::UpdateSprites() {
    fullSprite = spriteBase_ + "_" + ColourName(color);
    emptySprite = fullSprite + "_Empty";
}

void ColorKey::Setup() {
    if (!col) col = GetComponent<BoxCollider2D>();
    ToggleKey(isActive);
}

void ColorKey::ToggleKey(bool value) {
    isActive = value;
    if (BoxCollider2D* c = col.Get()) c->SetEnabled(value);
    UpdateSprites();
    if (SpriteRenderer* s = keySprite.Get()) s->SetSprite(value ? fullSprite : emptySprite);
}

bool ColorKey::GetData(std::string& flag) {
    flag = std::to_string(static_cast<int>(color)) + "," + FlagText::FormatBool(isActive);
    return true;
}

bool ColorKey::SetData(const std::string& flag) {
    FlagText::Fields f(flag);
    int c = 0;
    bool active = true;
    if (!f.Expect(2) || !f.Int(0, c) || !f.Bool(1, active)) return false;
    if (c < 0 || c > 2) return false;
    color = static_cast<ColorBlockSwitch::ColorType>(c);
    Setup();
    ToggleKey(active);
    return true;
}

}  // namespace hamroll
