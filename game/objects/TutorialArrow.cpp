#include "game/objects/TutorialArrow.h"

#include "engine/anim/Animator.h"

namespace hamroll {

void TutorialArrow::Start() {
    Animator* anim = GetComponentInChildren<Animator>(true);
    if (!anim) return;
    anim->SetInteger("type", static_cast<int>(def_.arrowType));
    anim->SetTrigger("play");
}

}  // namespace hamroll
