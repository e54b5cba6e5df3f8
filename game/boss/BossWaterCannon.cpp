/*
 * Runs the cannon that damages the boss. When loading is required, Update takes the bullet from a
 * ball touching the cannon; Fire then either starts the firing animation or, if the cannon is
 * empty, pops the switches up again. The damage itself comes from the animation's "CreateEffect"
 * event, not from Fire. Three flags carry the state: isNeedToLaunch_ (loading is required),
 * isLaunched_ (loaded) and isLaunchEnabled_ (loading is allowed now).
 */
#include "game/boss/BossWaterCannon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TutorialGuide.h"

namespace hamroll {

void BossWaterCannon::Load(JsonReader& in) {
    in.Read("appleContainer", applePath_);
    in.Read("arrow", arrowPath_);
    in.Read("effectGenerationPos", effectGenerationPos_);
}

GameObject* BossWaterCannon::Part(const std::string& path) const {
    // An empty path means the part was not authored and passes quietly, while a wrong path is
    // logged. Both give null, which the users of the parts check for.
    if (path.empty()) return nullptr;
    Transform* t = transform().Find(path);
    if (!t) Log::Error("water cannon \"", gameObject().name(), "\": \"", path, "\" is not a child; left out");
    return t ? &t->gameObject() : nullptr;
}

void BossWaterCannon::Awake() {
    StageObjects::Enlist(this);
    animator_ = GetComponent<Animator>();
    col_ = GetComponent<BoxCollider2D>();
    appleContainer_ = Part(applePath_);
    arrow_ = Part(arrowPath_);
    if (GameObject* a = appleContainer_.Get()) a->SetActive(false);
    SetShowArrow(false);
    BindEvent("CreateEffect", [this](const std::string&) { CreateEffect(); });
    BindEvent("CreateBottomEffect", [this](const std::string&) { CreateBottomEffect(); });
    BindEvent("HideLaunch", [this](const std::string&) { HideLaunch(); });
}

void BossWaterCannon::OnDestroy() { StageObjects::Delist(this); }

void BossWaterCannon::Start() {
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->RegisterWaterCannon(this);
    const GameData* data = GameData::Instance();
    // Without game data the world counts as not final.
    const bool final = data && static_cast<int>(data->CurrentWorld) == BossBattleManager::FinalWorld;
    if (Animator* a = animator_.Get()) a->SetBool("isAppleLaunched", final);
}

// Both flags change together, so requiring a load also opens the cannon for loading at once.
void BossWaterCannon::SetNeedToLaunch(bool value) { isNeedToLaunch_ = isLaunchEnabled_ = value; }

void BossWaterCannon::Update() {
    BoxCollider2D* c = col_.Get();
    if (!isNeedToLaunch_ || isLaunched_ || !isLaunchEnabled_ || !c || !c->isActiveAndEnabled()) return;
    Collider2D* hit = BallOverlap::First(*c);
    // The collider that was hit may belong to a child object, so the Player is looked for up
    // through its parents.
    Player* ball = hit ? hit->gameObject().GetComponentInParent<Player>() : nullptr;
    if (!ball || !ball->isGetCannonBullet) return;
    if (GameObject* a = appleContainer_.Get()) a->SetActive(true);
    // Marks the cannon as loaded, which stops Update from taking another bullet until DamageToBoss
    // clears it.
    isLaunched_ = true;
    ball->SetCannonBullet(false);
    SetShowArrow(false);
}

void BossWaterCannon::Fire() {
    // A cannon that needs no loading fires every time; one that does fires only when loaded.
    if (!isNeedToLaunch_ || isLaunched_) {
        // Loading is closed while the shot plays; DamageToBoss or HideLaunch opens it again.
        isLaunchEnabled_ = false;
        if (Animator* a = animator_.Get()) a->SetTrigger("fire");
        return;
    }
    // Not loaded: a puff, and the switches pop up for another try.
    isLaunchEnabled_ = true;
    Dust(true, 0.5f, 0.5f);
    Dust(true, -0.5f, 0.5f);
    Dust(true, 0, -0.5f);
    if (BossBattleManager* fight = BossBattleManager::Current()) fight->RestoreAllValveSwitch();
}

void BossWaterCannon::CreateEffect() {
    BossBattleManager::Flash();
    // Each entry is an x and y offset from the cannon, with one big puff for each.
    for (const auto& at : effectGenerationPos_) Dust(true, at[0], at[1]);
    DamageToBoss();
}

// Completes a shot: the switches pop up, the boss loses 1, and the cannon is empty and open for
// the next load. Outside a fight the switches and the damage are skipped, but the cannon's own
// flags are still reset.
void BossWaterCannon::DamageToBoss() {
    isLaunchEnabled_ = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_BOSS_WATER);
    BossBattleManager* fight = BossBattleManager::Current();
    if (fight) fight->RestoreAllValveSwitch();
    if (fight) fight->GetDamage(1);
    GameCtrl* ctrl = GameCtrl::Current();
    if (TutorialGuide* guide = ctrl ? ctrl->GetTutorialGuide() : nullptr) guide->ReleaseTutorialKey();
    isLaunched_ = false;
}

void BossWaterCannon::CreateBottomEffect() {
    Dust(false, 0.5f, -0.5f);
    Dust(true, 0.5f, 0.5f);
    Dust(true, -0.5f, 0.5f);
    Dust(true, 0, -0.5f);
    Dust(false, 0.5f, -0.5f);
}

void BossWaterCannon::HideLaunch() {
    isLaunchEnabled_ = true;
    // Hides only the apple shown in the cannon; the loaded flag is left to DamageToBoss.
    if (GameObject* a = appleContainer_.Get()) a->SetActive(false);
}

void BossWaterCannon::SetShowArrow(bool value) {
    if (GameObject* a = arrow_.Get()) a->SetActive(value);
}

bool BossWaterCannon::IsArrowShown() const {
    const GameObject* a = arrow_.Get();
    return a && a->activeSelf();
}

void BossWaterCannon::Dust(bool big, float dx, float dy) {
    const Vector3 p = transform().position();
    // The offset is added along the world axes, whatever the cannon's rotation: a cannon at (4, 2)
    // with offset (-0.5, 0.5) puffs at (3.5, 2.5).
    BossBattleManager::Effect(big ? EffectLibrary::EffectType::DUST_BIG : EffectLibrary::EffectType::DUST_SMALL,
                              {p.x + dx, p.y + dy, p.z});
}

}  // namespace hamroll
