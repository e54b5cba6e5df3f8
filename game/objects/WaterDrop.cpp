/*
 * Runs a drip's repeating cycle, half in a sequence and half in an animation event. Drop waits,
 * shows the warning line and triggers "fire", then ends; the "DropBullet" event fires the poison
 * and starts the next Drop. The cycle therefore depends on the firing animation raising that
 * event.
 */
#include "game/objects/WaterDrop.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/EffectLibrary.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

namespace {
constexpr float kFireLead = 0.5f;  // the firing animation's length before the drop falls
}  // namespace

void WaterDrop::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("anim", animPath_);
    in.Read("line", linePath_);
    in.Read("poison", poisonPath_);
}

void WaterDrop::Awake() {
    StageObjects::Enlist(this);
    anim_ = BallOverlap::ChildOrSelf(*this, animPath_).GetComponent<Animator>();
    line_.Bind(BallOverlap::ChildOrSelf(*this, linePath_).GetComponent<LineRenderer>());
    if (Transform* p = transform().Find(poisonPath_)) {
        dropPoison_ = p->gameObject().GetComponent<BulletBase>();
        poisonAnim_ = p->gameObject().GetComponentInChildren<Animator>(true);
    }
    if (!dropPoison_) Log::Error("poison drip \"", gameObject().name(), "\": no poison drop at \"", poisonPath_, "\"");
    BindEvent("DropBullet", [this](const std::string&) { DropBullet(); });
}

void WaterDrop::OnDestroy() { StageObjects::Delist(this); }

// Hides the poison before the first cycle, so nothing shows until DropBullet fires it.
void WaterDrop::Start() {
    // The drop belongs to the drip: it waits, hidden, where the drip is.
    if (BulletBase* p = dropPoison_.Get()) {
        p->gameObject().SetActive(false);
        p->transform().SetLocalPosition({0, 0, 0});
    }
    line_.Hide();
    drop_ = StartSequence(Drop(true));
}

Sequence WaterDrop::Drop(bool first) {
    // Only the first round waits startDelay; with both delays at 1.5 the first "fire" trigger
    // comes after 2.5 seconds.
    if (first) co_await WaitSeconds(def_.startDelay);
    if (Animator* a = anim_.Get()) a->SetTrigger("idle");
    // The lead is taken off the wait so that the whole round lasts dropDelay: 1.5 gives 1 second
    // of waiting and 0.5 of animation.
    co_await WaitSeconds(def_.dropDelay - kFireLead);
    line_.Draw(transform().position() + Vector3{0, 0.5f, 0}, {0, -1}, openLine, openLine);
    if (Animator* a = anim_.Get()) a->SetTrigger("fire");
}

void WaterDrop::DropBullet() {
    line_.Hide();
    if (BulletBase* p = dropPoison_.Get()) {
        // Direction 270 is straight down, and the start lies one unit below the drip.
        p->Fire(dropSpeed, 270, transform().position() - Vector3{0, 1, 0});
        p->SetEffectType(EffectLibrary::EffectType::SMOKE);
        if (Animator* a = poisonAnim_.Get()) a->SetTrigger("fire");
    }
    // Stops a round that is still running, so an early call cannot leave two cycles going side by
    // side.
    if (drop_) StopSequence(drop_);
    drop_ = StartSequence(Drop(false));
}

bool WaterDrop::IsLineShown() const { return line_.IsShown(); }

Vector3 WaterDrop::LineEnd() const { return line_.End(transform().position()); }

}  // namespace hamroll
