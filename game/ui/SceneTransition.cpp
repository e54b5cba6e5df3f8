/*
 * Turns a transition event into an animator trigger and copies the animated x of the wipe child
 * into its anchors. Awake finds the animator and the wipe panel. A trigger and LateUpdate both end
 * in SyncWipe, so the panel matches the animation after either has moved it.
 */
#include "game/ui/SceneTransition.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ensure.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"

namespace hamroll {

const std::array<std::string, 5>& SceneTransition::transitionParameters() {
    static const std::array<std::string, 5> names{"Clear", "FadeIn", "FadeOut", "WipeIn", "WipeOut"};
    return names;
}

Animator* SceneTransition::anim() const { return anim_.Get(); }
void SceneTransition::SetAnimator(Animator* a) { anim_ = a; }

void SceneTransition::Awake() {
    if (!anim_) anim_ = GetComponent<Animator>();
    if (Transform* w = transform().Find("Wipe")) {
        wipe_ = &w->gameObject();
        wipeRect_ = w->gameObject().GetComponent<RectTransform>();
    }
    SyncWipe();
}

void SceneTransition::SetTransitionAnimator(TransitionEvent ev) {
    int index = static_cast<int>(ev);
    // The event's number is the index into the names, so the enum and the array must keep the same
    // order and length.
    if (index < 0 || index >= static_cast<int>(transitionParameters().size())) return;
    Animator* a = anim_.Get();
    if (!HAMROLL_ENSURE(a, "scene transition without an Animator")) return;
    a->SetTrigger(transitionParameters()[index]);
    a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    SyncWipe();
}

bool SceneTransition::IsDone() const {
    Animator* a = anim_.Get();
    return !a || a->GetCurrentStateNormalizedTime() >= 1.0f;
}

void SceneTransition::LateUpdate() { SyncWipe(); }

void SceneTransition::SyncWipe() {
    GameObject* w = wipe_.Get();
    RectTransform* rect = wipeRect_.Get();
    if (!w || !rect) return;
    float left = w->transform().localPosition().x;
    // At x = -1.3 the anchors span -1.3 to -0.3 of the parent's width, which is fully off to the
    // left. Zero size and offset leave the rectangle to the anchors alone.
    rect->SetAnchorMin({left, 0});
    rect->SetAnchorMax({left + 1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace hamroll
