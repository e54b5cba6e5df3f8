/*
 * Gives the ball's launch code a height to compare against and a reaction to trigger: RootPosition
 * reports the launcher's top, and JumpActive plays the sound and the pressed animation without
 * moving the ball itself.
 */
#include "game/objects/JumpObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameData.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

void JumpObject::Load(JsonReader& in) {
    in.Read("top", topPath_);
    in.Read("anim", animPath_);
    in.Read("jumpAmount", jumpAmount);
}

void JumpObject::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    if (!topPath_.empty())
        if (Transform* t = transform().Find(topPath_)) top_ = &t->gameObject();
    anim_ = BallOverlap::ChildOrSelf(*this, animPath_).GetComponent<Animator>();
}

void JumpObject::OnDestroy() { StageObjects::Delist(this); }

Vector2 JumpObject::RootPosition() const {
    // Without a marker, because the path is empty, not found or its object is gone, the launcher's
    // own position counts as the top.
    if (GameObject* t = top_.Get()) return t->transform().position();
    return transform().position();
}

void JumpObject::JumpActive() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_HAMSTER_JUMP);
    if (Animator* a = anim_.Get()) a->SetTrigger("pressed");
}

void Mushroom::Start() {
    const GameData* data = GameData::Instance();
    if (!data || data->CurrentWorld != WorldType::World8) return;
    if (Animator* a = anim_.Get()) {
        // The skin goes in before the trigger, so it is already set when the animator acts on
        // idle.
        a->SetInteger("skin", 1);
        a->SetTrigger("idle");
    }
}

}  // namespace hamroll
