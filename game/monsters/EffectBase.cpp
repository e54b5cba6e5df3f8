#include "game/monsters/EffectBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace hamroll {

void EffectBase::Awake() {
    animator_ = GetComponentInChildren<Animator>(true);
    if (!animator_)
        Log::Error("effect \"", gameObject().name(), "\" (", EffectLibrary::TypeName(EffectType),
                   ") has no Animator; it stops as soon as it plays");
}

void EffectBase::Play() {
    gameObject().SetActive(true);
    if (Animator* a = animator_.Get()) a->SetTrigger(triggerIndex[0]);
}

void EffectBase::Stop() {
    if (Animator* a = animator_.Get()) a->SetTrigger(triggerIndex[1]);
    gameObject().SetActive(false);
}

void EffectBase::Update() {
    // Normalized time counts passes, so this ends a looping clip after its first one too. An
    // animator without a usable controller reads 1 and ends the effect at once.
    Animator* a = animator_.Get();
    if (!a || a->GetCurrentStateNormalizedTime() >= 1.0f) Stop();
}

}  // namespace hamroll
