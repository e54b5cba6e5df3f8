/*
 * Runs a plant whose attack is shared between polling and animation events. Update starts the
 * attack when the player enters the foot box and, while hits are enabled, deals damage within a
 * circle. The events bound in Awake move the two flags on, so the attack can only start again once
 * the animation has sent its last event.
 */
#include "game/monsters/Mandragora.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameCtrl.h"
#include "game/player/Player.h"

namespace hamroll {

namespace {
Vector2 ReadVector(JsonReader& in, const char* name, Vector2 fallback) {
    JsonReader v = in.Child(name);
    // An absent vector keeps the fallback, and since x and y are read separately into it, one may
    // be given without the other.
    if (!in.Has(name)) return fallback;
    v.Read("x", fallback.x);
    v.Read("y", fallback.y);
    return fallback;
}
}  // namespace

void Mandragora::Load(JsonReader& in) {
    footCheckerSize = ReadVector(in, "footCheckerSize", footCheckerSize);
    footCheckerOffset = ReadVector(in, "footCheckerOffset", footCheckerOffset);
    in.Read("damageRadius", damageRadius);
    in.Read("anim", animPath_);
    in.Read("distortAnim", distortPath_);
}

void Mandragora::Awake() {
    auto animator = [this](const std::string& path) -> Animator* {
        Transform* t = path.empty() ? &transform() : transform().Find(path);
        if (!t) Log::Error("mandragora \"", gameObject().name(), "\": \"", path, "\" is not a child; left empty");
        return t ? t->gameObject().GetComponent<Animator>() : nullptr;
    };
    anim_ = animator(animPath_);
    distortAnim_ = distortPath_.empty() ? nullptr : animator(distortPath_);
    BindEvent("HitTrigger", [this](const std::string&) { HitTrigger(); });
    BindEvent("HitEndTrigger", [this](const std::string&) { HitEndTrigger(); });
    BindEvent("BurrowEndTrigger", [this](const std::string&) { BurrowEndTrigger(); });
}

void Mandragora::Update() {
    if (GameCtrl* ctrl = GameCtrl::Current(); ctrl && ctrl->IsPause()) return;
    const Vector2 at(transform().position());
    const int player = Layers::Mask({"Player"});
    // isAttack_ acts as a latch: a player standing in the box does not fire the trigger again each
    // frame. BurrowEndTrigger releases it.
    if (!isAttack_ && Physics2D::OverlapBox(at + footCheckerOffset, footCheckerSize, 0, player)) {
        isAttack_ = true;
        if (Animator* a = anim_.Get()) a->SetTrigger("fire");
    }
    if (!isHitEnabled_) return;
    if (Collider2D* hit = Physics2D::OverlapCircle(at, damageRadius, player))
        if (Player* ball = hit->gameObject().GetComponentInParent<Player>()) ball->GetDamage(1);
}

void Mandragora::HitTrigger() {
    if (Animator* a = distortAnim_.Get()) a->SetTrigger("fire");
    // Drops a delay still running from an earlier call, so two of them cannot both switch hits on.
    if (hitDelay_) StopSequence(hitDelay_);
    // The object is passed as a parameter because a coroutine copies its parameters into its
    // frame, whereas a captured this would live in the temporary lambda, gone by the time the wait
    // ends.
    hitDelay_ = StartSequence([](Mandragora* self) -> Sequence {
        co_await WaitSeconds(0.3f);
        self->isHitEnabled_ = true;
    }(this));
}

void Mandragora::HitEndTrigger() {
    // If the scream ends before the delay has run out, the pending sequence would otherwise enable
    // hits afterwards, with no event left to turn them off.
    if (hitDelay_) StopSequence(hitDelay_);
    hitDelay_ = {};
    isHitEnabled_ = false;
    if (Animator* a = distortAnim_.Get()) a->SetTrigger("end");
}

void Mandragora::BurrowEndTrigger() { isAttack_ = false; }

}  // namespace hamroll
