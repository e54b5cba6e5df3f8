/*
 * Runs a turret as one endless sequence: Shoot waits, shows the aiming line, starts the firing
 * animation and calls Fire. Awake resolves the child paths, so Load has to have filled them by
 * then. The flag values in def_ are read again at each step, so a new direction or speed takes
 * effect from the next line or shot, and OnFlagsSet turns the sprite to match.
 */
#include "game/objects/BulletGenerator.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameCtrl.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

namespace {
constexpr float kWarning = 0.7f;    // how long the aiming line shows before a shot
constexpr float kOpenLine = 50;     // the aiming line's length with no ground ahead
constexpr float kRayLength = 9999;
}  // namespace

void BulletGenerator::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("anim", animPath_);
    in.Read("sprite", spritePath_);
    in.Read("line", linePath_);
    in.Read("fireAnimationDelay", fireAnimationDelay_);
    in.Read("bulletType", bulletType_);
    in.Read("effectType", effectType_);
    // Fire casts this number straight to the enum, so a value out of range is replaced here before
    // it can reach the pool.
    if (bulletType_ < 0 || bulletType_ >= BulletLibrary::BulletTypeCount) {
        Log::Error("bullet turret: bulletType ", bulletType_, " is not a bullet type; the first is used");
        bulletType_ = 0;
    }
}

void BulletGenerator::Awake() {
    StageObjects::Enlist(this);
    anim_ = BallOverlap::ChildOrSelf(*this, animPath_).GetComponent<Animator>();
    sprite_ = &BallOverlap::ChildOrSelf(*this, spritePath_);
    line_.Bind(BallOverlap::ChildOrSelf(*this, linePath_).GetComponent<LineRenderer>());
    // OnFlagsSet does nothing until sprite_ is set, so it is run here to apply the direction
    // already held in def_.
    OnFlagsSet();
}

void BulletGenerator::OnDestroy() { StageObjects::Delist(this); }

void BulletGenerator::OnFlagsSet() {
    if (GameObject* s = sprite_.Get()) s->transform().SetRotation(Quaternion::AngleZ(def_.direction));
}

void BulletGenerator::Start() {
    line_.Hide();
    StartSequence(Shoot());
}

Sequence BulletGenerator::Shoot() {
    co_await WaitSeconds(def_.startDelay);
    if (Animator* a = anim_.Get()) a->SetTrigger("idle");
    // The warning time is taken out of the delay: a shotDelay of 1.5 waits 0.8 s here and shows
    // the line for the other 0.7 s. With the default values the first bullet leaves after 1.5 +
    // 0.8 + 0.7 + 0.3 = 3.3 s, and later ones follow every 1.8 s.
    co_await WaitSeconds(def_.shotDelay - kWarning);
    for (;;) {
        DrawLine();
        co_await WaitSeconds(kWarning);
        if (Animator* a = anim_.Get()) a->SetTrigger("fire");
        line_.Hide();
        co_await WaitSeconds(fireAnimationDelay_);
        Fire();
        if (Animator* a = anim_.Get()) a->SetTrigger("idle");
        co_await WaitSeconds(def_.shotDelay - kWarning);
    }
}

void BulletGenerator::Fire() {
    GameCtrl* ctrl = GameCtrl::Current();
    if (!ctrl) return;
    const Vector3 at = transform().position();
    if (BulletPool* pool = ctrl->GetBulletPool())
        pool->Fire(static_cast<BulletLibrary::BulletType>(bulletType_), def_.speed, def_.direction, at);
    if (EffectManager* effects = ctrl->GetEffectManager())
        effects->GetEffect(static_cast<EffectLibrary::EffectType>(effectType_), at);
}

void BulletGenerator::DrawLine() {
    // Cosine and sine take radians and give the unit vector that Draw requires; 270 degrees
    // becomes about (0, -1), straight down.
    const float rad = def_.direction * 3.14159265f / 180;
    line_.Draw(transform().position() + Vector3{0, 0.5f, 0}, {std::cos(rad), std::sin(rad)}, kRayLength, kOpenLine);
}

bool BulletGenerator::IsLineShown() const { return line_.IsShown(); }

Vector3 BulletGenerator::LineEnd() const { return line_.End(transform().position()); }

}  // namespace hamroll
