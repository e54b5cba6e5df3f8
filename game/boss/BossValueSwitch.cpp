/*
 * Runs a floor switch that the ball presses by landing on it. Update watches for the landing,
 * Press marks the switch down and tells the fight, and Restore brings it up again. isPushed_ holds
 * the state, and SetPushed keeps the animator in step with it.
 */
#include "game/boss/BossValueSwitch.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

void BossValueSwitch::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    anim_ = GetComponentInChildren<Animator>();
}

void BossValueSwitch::OnDestroy() { StageObjects::Delist(this); }

void BossValueSwitch::Start() {
    SetPushed(false);
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->RegisterValueSwitch(this);
}

void BossValueSwitch::SetPushed(bool value) {
    isPushed_ = value;
    if (Animator* a = anim_.Get()) {
        // "set" plays for both directions, so the bool has to be in place first to tell them
        // apart.
        a->SetBool("isPushed", value);
        a->SetTrigger("set");
    }
}

void BossValueSwitch::Update() {
    BoxCollider2D* c = col_.Get();
    // A switch that is down ignores the ball, so one landing cannot press it again on the next
    // frame.
    if (isPushed_ || !c || !BallOverlap::Lander(*c)) return;
    Press();
}

void BossValueSwitch::Press() {
    // The state must change before CheckValueSwitch below, or the fight would still find this
    // switch up.
    SetPushed(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_SWITCH_TOGGLE);
    BossBattleManager::Effect(EffectLibrary::EffectType::DUST_SMALL, transform().position());
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->CheckValueSwitch();
}

// The current state is not checked, so a switch that is already up also puffs dust.
void BossValueSwitch::Restore() {
    BossBattleManager::Effect(EffectLibrary::EffectType::DUST_SMALL, transform().position());
    SetPushed(false);
}

}  // namespace hamroll
