/*
 * Starts the arrow's animation, setting "type" before firing "play" so that the colour is already
 * chosen when it begins.
 */
#include "game/objects/TutorialArrow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ensure.h"

namespace hamroll {

void TutorialArrow::Start() {
    Animator* anim = GetComponentInChildren<Animator>(true);
    if (!HAMROLL_ENSURE(anim, "tutorial arrow without an Animator in its art")) return;
    anim->SetInteger("type", static_cast<int>(def_.arrowType));
    anim->SetTrigger("play");
}

}  // namespace hamroll
