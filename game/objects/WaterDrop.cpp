#include "game/objects/WaterDrop.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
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
    line = BallOverlap::ChildOrSelf(*this, linePath_).GetComponent<LineRenderer>();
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
    HideLine();
    drop_ = StartSequence(Drop(true));
}

Sequence WaterDrop::Drop(bool first) {
    if (first) co_await WaitSeconds(def_.startDelay);
    if (Animator* a = anim.Get()) a->SetTrigger("idle");
    co_await WaitSeconds(def_.dropDelay - kFireLead);
    DrawLine();
    if (Animator* a = anim.Get()) a->SetTrigger("fire");
}

void WaterDrop::DropBullet() {
    HideLine();
    if (BulletBase* p = dropPoison.Get()) {
        p->Fire(dropSpeed, 270, transform().position() - Vector3{0, 1, 0});
        p->SetEffectType(EffectLibrary::EffectType::SMOKE);
        if (Animator* a = poisonAnim.Get()) a->SetTrigger("fire");
    }
    if (drop_) StopSequence(drop_);
    drop_ = StartSequence(Drop(false));
}

void WaterDrop::DrawLine() {
    LineRenderer* l = line.Get();
    if (!l) return;
    const Vector3 from = transform().position() + Vector3{0, 0.5f, 0};
    RaycastHit2D hit = Physics2D::Raycast(from, {0, -1}, openLine, Layers::Mask({"Ground"}));
    const Vector2 end = hit ? hit.point : Vector2(from) + Vector2{0, -openLine};
    l->SetUseWorldSpace(true);
    l->SetPositions({from, {end.x, end.y, 0}});
    l->SetEnabled(true);
}

void WaterDrop::HideLine() {
    if (LineRenderer* l = line.Get()) l->SetEnabled(false);
}

bool WaterDrop::IsLineShown() const {
    const LineRenderer* l = line.Get();
    return l && l->enabled();
}

Vector3 WaterDrop::LineEnd() const {
    const LineRenderer* l = line.Get();
    return l && l->positionCount() > 1 ? l->GetPosition(1) : transform().position();
}

}  // namespace hamroll
