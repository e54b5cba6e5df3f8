/*
 * Keeps a coloured block's collider and sprite in step with def_.isActive. Awake and OnFlagsSet
 * pass the stored value through ToggleBlock, while a colour switch passes the opposite one. Being
 * enlisted in StageObjects is what lets ColorBlockSwitch::ToggleColor find the block.
 */
#include "game/objects/ColorBlock.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

void ColorBlock::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("spriteBase", spriteBase_);
    in.Read("sprite", spritePath_);
}

void ColorBlock::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    ren_ = BallOverlap::ChildOrSelf(*this, spritePath_).GetComponent<SpriteRenderer>();
    ToggleBlock(def_.isActive);
}

void ColorBlock::OnDestroy() { StageObjects::Delist(this); }

void ColorBlock::ToggleBlock(bool value) {
    def_.isActive = value;
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
    const std::string full = spriteBase_ + "_" + ColorBlockSwitch::ColourName(def_.color);
    if (SpriteRenderer* r = ren_.Get()) r->SetSprite(value ? full : full + "_Empty");
    if (value) Crush();
}

void ColorBlock::Crush() {
    BoxCollider2D* c = col_.Get();
    if (!c) return;  // a bare block, made only to read and write its flags
    const Vector2 size = BallOverlap::ScaledSize(*c);
    // Gathered first: a death changes what the physics world holds.
    std::vector<Ref<MonsterBase>> crushed;
    // The mask ~0 takes in every layer and the component search picks out the monsters, so a
    // monster with two colliders in the box is listed twice.
    for (Collider2D* hit : Physics2D::OverlapBoxAll(transform().position(), size, 0, ~0))
        if (MonsterBase* monster = hit->gameObject().GetComponentInParent<MonsterBase>()) crushed.emplace_back(monster);
    // The weak reference and the IsDead test skip a monster that is already gone or dead,
    // including a second entry for the same one.
    for (const Ref<MonsterBase>& monster : crushed)
        if (monster && !monster->IsDead()) monster->Dead();
}

}  // namespace hamroll
