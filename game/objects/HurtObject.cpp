#include "game/objects/HurtObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

void HurtObject::Awake() { box_ = GetComponent<BoxCollider2D>(); }

void HurtObject::Update() {
    if (BoxCollider2D* b = box_.Get()) BallOverlap::Hurt(*b);
}

void Spike::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("anim", animPath_);
}

void Spike::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    anim_ = BallOverlap::ChildOrSelf(*this, animPath_).GetComponent<Animator>();
}

void Spike::OnDestroy() { StageObjects::Delist(this); }

// Started once the map's flag text has been read, which happens after the object wakes.
void Spike::Start() { StartSequence(Cycle()); }

void Spike::Update() {
    BoxCollider2D* c = col_.Get();
    if (c && c->enabled()) BallOverlap::Hurt(*c);
}

void Spike::Apply() {
    if (Animator* a = anim_.Get()) {
        // A trigger set while already in its state stays set; the opposite one must not be
        // left waiting to undo this look on the next frame.
        a->ResetTrigger(def_.isBurrowed ? "unburrow" : "burrow");
        a->SetTrigger(def_.isBurrowed ? "burrow" : "unburrow");
    }
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(!def_.isBurrowed);
}

Sequence Spike::Cycle() {
    Apply();
    co_await WaitSeconds(def_.startingToggleDelay);
    for (;;) {
        def_.isBurrowed = !def_.isBurrowed;
        Apply();
        co_await WaitSeconds(def_.toggleDelay);
    }
}

}  // namespace hamroll
