/*
 * Polls for a ball landing on a raised switch, then flips everything of that colour. ToggleColor
 * walks the StageObjects lists of keys, blocks and switches and inverts each object's own state,
 * so members of one colour may hold opposite states and trade them. The pressed switch is reached
 * through the same list, which is why it has to be enlisted.
 */
#include "game/objects/ColorBlockSwitch.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorKey.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

const char* ColorBlockSwitch::ColourName(ColorType c) {
    switch (c) {
        case ColorType::RED: return "Red";
        case ColorType::GREEN: return "Green";
        case ColorType::BLUE: return "Blue";
    }
    // Reached only by a value outside the enum, which then borrows the red sprites.
    return "Red";
}

void ColorBlockSwitch::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("spriteBase", spriteBase_);
    in.Read("sprite", spritePath_);
}

void ColorBlockSwitch::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    ren_ = BallOverlap::ChildOrSelf(*this, spritePath_).GetComponent<SpriteRenderer>();
    ToggleSwitch(def_.isActive);
}

void ColorBlockSwitch::OnDestroy() { StageObjects::Delist(this); }

void ColorBlockSwitch::ToggleSwitch(bool value) {
    def_.isActive = value;
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
    const std::string raised = spriteBase_ + "_" + ColourName(def_.color);
    if (SpriteRenderer* r = ren_.Get()) r->SetSprite(value ? raised : raised + "_Pressed");
}

void ColorBlockSwitch::Update() {
    BoxCollider2D* c = col_.Get();
    if (!def_.isActive || !c) return;
    if (!BallOverlap::Lander(*c)) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_SWITCH_TOGGLE);
    // This flips the pressed switch as well: its isActive becomes false, and the test at the top
    // of Update then stops a second press on the next frame.
    ToggleColor(def_.color);
}

void ColorBlockSwitch::ToggleColor(ColorType color) {
    for (ColorKey* k : StageObjects::All<ColorKey>())
        if (k->Color() == color) k->ToggleKey(!k->IsActive());
    for (ColorBlock* b : StageObjects::All<ColorBlock>())
        if (b->Color() == color) b->ToggleBlock(!b->IsActive());
    // With one red switch raised and another pressed, landing on the raised one lowers it and
    // raises the other.
    for (ColorBlockSwitch* s : StageObjects::All<ColorBlockSwitch>())
        if (s->Color() == color) s->ToggleSwitch(!s->IsActive());
}

}  // namespace hamroll
