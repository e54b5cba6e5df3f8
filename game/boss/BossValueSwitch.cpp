#include "game/boss/BossValueSwitch.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/StageObjects.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/BallOverlap.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {
void Dust(const Component& at) {
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr)
        effects->GetEffect(EffectLibrary::EffectType::DUST_SMALL, at.transform().position());
}
}  // namespace

void BossValueSwitch::Awake() {
    StageObjects::Enlist(this);
    col = GetComponent<BoxCollider2D>();
    anim = GetComponentInChildren<Animator>();
}

void BossValueSwitch::OnDestroy() { StageObjects::Delist(this); }

void BossValueSwitch::Start() {
    SetPushed(false);
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->RegisterValueSwitch(this);
}

void BossValueSwitch::SetPushed(bool value) {
    isPushed_ = value;
    if (Animator* a = anim.Get()) {
        a->SetBool("isPushed", value);
        a->SetTrigger("set");
    }
}

void BossValueSwitch::Update() {
    BoxCollider2D* c = col.Get();
    if (isPushed_ || !c || !BallOverlap::Lander(*c)) return;
    Press();
}

void BossValueSwitch::Press() {
    SetPushed(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_SWITCH_TOGGLE);
    Dust(*this);
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->CheckValueSwitch();
}

void BossValueSwitch::Restore() {
    Dust(*this);
    SetPushed(false);
}

}  // namespace hamroll
