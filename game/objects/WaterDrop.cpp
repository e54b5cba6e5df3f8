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
    anim = BallOverlap::ChildOrSelf(*this, animPath_).GetComponent<Animator>();
    line.Bind(BallOverlap::ChildOrSelf(*this, linePath_).GetComponent<LineRenderer>());
    if (Transform* p = transform().Find(poisonPath_)) {
        dropPoison = p->gameObject().GetComponent<BulletBase>();
        poisonAnim = p->gameObject().GetComponentInChildren<Animator>(true);
    }
    if (!dropPoison) Log::Error("poison drip \"", gameObject().name(), "\": no poison drop at \"", poisonPath_, "\"");
    BindEvent("DropBullet", [this](const std::string&) { DropBullet(); });
}

void WaterDrop::OnDestroy() { StageObjects::Delist(this); }

void WaterDrop::Start() {
    // The drop belongs to the drip: it waits, hidden, where the drip is.
    if (BulletBase* p = dropPoison.Get()) {
        p->gameObject().SetActive(false);
        p->transform().SetLocalPosition({0, 0, 0});
    }
    line.Hide();
    drop_ = StartSequence(Drop(true));
}

Sequence WaterDrop::Drop(bool first) {
    if (first) co_await WaitSeconds(def_.startDelay);
    if (Animator* a = anim.Get()) a->SetTrigger("idle");
    co_await WaitSeconds(def_.dropDelay - kFireLead);
    line.Draw(transform().position() + Vector3{0, 0.5f, 0}, {0, -1}, openLine, openLine);
    if (Animator* a = anim.Get()) a->SetTrigger("fire");
}

void WaterDrop::DropBullet() {
    line.Hide();
    if (BulletBase* p = dropPoison.Get()) {
        p->Fire(dropSpeed, 270, transform().position() - Vector3{0, 1, 0});
        p->SetEffectType(EffectLibrary::EffectType::SMOKE);
        if (Animator* a = poisonAnim.Get()) a->SetTrigger("fire");
    }
    if (drop_) StopSequence(drop_);
    drop_ = StartSequence(Drop(false));
}

bool WaterDrop::IsLineShown() const { return line.IsShown(); }

Vector3 WaterDrop::LineEnd() const { return line.End(transform().position()); }

}  // namespace hamroll
