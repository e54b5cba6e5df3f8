/*
 * Adds a colour and an on/off state to Key. Awake runs the base first, finds the sprite and ends
 * in Setup, which OnFlagsSet also uses, so both routes meet in ToggleKey.
 */
#include "game/objects/ColorKey.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/FlagText.h"

namespace hamroll {

void ColorKey::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("spriteBase", spriteBase_);
    in.Read("keySprite", keySpritePath_);
}

void ColorKey::Awake() {
    Key::Awake();
    StageObjects::Enlist(this);
    if (!keySpritePath_.empty()) {
        if (Transform* t = transform().Find(keySpritePath_)) keySprite_ = t->gameObject().GetComponent<SpriteRenderer>();
    }
    // An empty path, a path that names no child and a child without a renderer all fall back to
    // the key's own renderer.
    if (!keySprite_) keySprite_ = GetComponent<SpriteRenderer>();
    Setup();
}

void ColorKey::OnDestroy() {
    StageObjects::Delist(this);
    Key::OnDestroy();
}

void ColorKey::UpdateSprites() {
    fullSprite_ = spriteBase_ + "_" + ColorBlockSwitch::ColourName(def_.color);
    emptySprite_ = fullSprite_ + "_Empty";
}

void ColorKey::Setup() {
    if (!col_) col_ = GetComponent<BoxCollider2D>();
    ToggleKey(def_.isActive);
}

void ColorKey::ToggleKey(bool value) {
    def_.isActive = value;
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
    // The names are rebuilt on each toggle because new flags may have changed the colour.
    UpdateSprites();
    if (SpriteRenderer* s = keySprite_.Get()) s->SetSprite(value ? fullSprite_ : emptySprite_);
}

}  // namespace hamroll
