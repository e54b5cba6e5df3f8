/*
 * Warps the ball between numbered portals. Each Update collects the ball colliders overlapping
 * this portal and, unless the arrival latch isEnter_ is set, hands the first to Warp, which looks
 * up the destination among the enlisted portals, moves the ball and latches the destination
 * through SetEnter. The latch clears in the first Update that finds no ball.
 */
#include "game/objects/Portal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ensure.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameCtrl.h"
#include "game/core/StageObjects.h"
#include "game/map/FlagText.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/BallOverlap.h"
#include "game/player/Player.h"

namespace hamroll {

void Portal::Load(JsonReader& in) { LoadFlags(in); }

void Portal::OnDestroy() { StageObjects::Delist(this); }

void Portal::Awake() {
    StageObjects::Enlist(this);
    if (!col_) col_ = GetComponent<BoxCollider2D>();
    if (!anim_) anim_ = GetComponent<Animator>();
}

// The colour is read here because the flag text is applied after Awake.
void Portal::Start() {
    if (anim_) anim_->SetTrigger(def_.color == PortalColor::BLUE ? "blue" : "red");
}

void Portal::Update() {
    isCheckEnter_ = false;
    BoxCollider2D* c = col_.Get();
    if (!HAMROLL_ENSURE(c, "portal without a BoxCollider2D on its object")) return;
    hitCheck_ = BallOverlap::All(*c);
    for (Collider2D* hit : hitCheck_) {
        isCheckEnter_ = true;
        // A latched portal still marks the ball as present, which keeps the latch set. Without it,
        // portals 1 and 2 naming each other would bounce the ball back and forth.
        if (!isEnter_) {
            Warp(hit->gameObject());
            // One warp per frame, even when several colliders of the ball overlap.
            return;
        }
    }
    if (!isCheckEnter_) isEnter_ = false;
}

void Portal::Warp(GameObject& ball) {
    if (def_.portalDestination == def_.portalIndex) return;
    GameCtrl* ctrl = GameCtrl::Current();
    const int to = def_.portalDestination;
    Portal* destination = StageObjects::Find<Portal>([to](const Portal& p) { return p.GetIndex() == to; });
    // An unmatched number ends here, before the ball moves or an effect plays.
    if (!destination) return;
    // The ball's root object moves (its collider may sit on a child).
    Transform* root = &ball.transform();
    if (ctrl && ctrl->GetPlayer()) root = &ctrl->GetPlayer()->transform();
    root->SetPosition(destination->transform().position() + Vector3{0, 0.5f, 0});
    // Plays the arrival twinkle too; the next line plays the one at the departure.
    destination->SetEnter();
    Twinkle(transform().position());
}

void Portal::SetEnter() {
    isEnter_ = true;
    Twinkle(transform().position());
}

void Portal::Twinkle(Vector3 at) {
    GameCtrl* ctrl = GameCtrl::Current();
    EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr;
    if (!effects) return;
    effects->GetEffect(EffectLibrary::EffectType::TWINKLE_BIG, at);
    for (int i = 0; i < 2; ++i) {
        // Whole-unit offsets from {-1, 0} on each axis.
        Vector3 offset{static_cast<float>(Random::Range(-1, 1)), static_cast<float>(Random::Range(-1, 1)), 0};
        effects->GetEffect(EffectLibrary::EffectType::TWINKLE_SMALL, at + offset);
    }
}

}  // namespace hamroll
