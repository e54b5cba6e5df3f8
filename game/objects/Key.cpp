/*
 * Polls for the ball each frame and hands the key over at most once per activation: Update asks
 * IsTakeable first, and CheckPickup ends by deactivating the object, which makes IsTakeable false.
 * Pickup needs both a current game controller and its status manager.
 */
#include "game/objects/Key.h"

#include "engine/core/Ensure.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameCtrl.h"
#include "game/core/StatusManager.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/BallOverlap.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

BoxCollider2D* Key::Collider() const { return col_.Get(); }

void Key::Awake() {
    StageObjects::Enlist(this);
    // A collider already assigned is kept; otherwise this object's own box is used.
    if (!col_) col_ = GetComponent<BoxCollider2D>();
}

void Key::OnDestroy() { StageObjects::Delist(this); }

bool Key::IsTakeable() const {
    BoxCollider2D* c = col_.Get();
    return gameObject().activeInHierarchy() && c && c->enabled();
}

void Key::Update() {
    if (IsTakeable()) CheckPickup();
}

bool Key::CheckPickup() {
    BoxCollider2D* c = col_.Get();
    GameCtrl* ctrl = GameCtrl::Current();
    if (!c || !ctrl) return false;  // a bare scene without the game controller
    StatusManager* stat = ctrl->GetStatusManager();
    if (!HAMROLL_ENSURE(stat, "key in a game scene without a status object")) return false;
    hit_ = BallOverlap::First(*c);
    // The overlap is recorded in hit_ even when a full ball leaves the key, and the test repeats
    // next frame.
    if (!hit_ || stat->IsKeyFull()) return false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_HAMSTER_KEY_GET);
    stat->GetKey(1);
    Sparkle();
    gameObject().SetActive(false);
    return true;
}

void Key::Sparkle() {
    GameCtrl* ctrl = GameCtrl::Current();
    EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr;
    if (!effects) return;
    Vector3 at = transform().position();
    // Draws a new offset at each call, so the seven twinkles scatter over a square reaching 1 unit
    // to each side of the key.
    auto around = [&] { return at + Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0}; };
    for (int i = 0; i < 2; ++i) effects->GetEffect(EffectLibrary::EffectType::TWINKLE_BIG, around());
    for (int i = 0; i < 5; ++i) effects->GetEffect(EffectLibrary::EffectType::TWINKLE_SMALL, around());
}

}  // namespace hamroll
