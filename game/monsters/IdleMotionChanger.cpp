/*
 * Counts the time spent in an animation state and fires a trigger whenever the count passes the
 * delay, starting from zero on each entry.
 */
#include "game/monsters/IdleMotionChanger.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "game/core/SceneChanger.h"

namespace hamroll {

void IdleMotionChanger::Load(JsonReader& in) {
    float delay = specialPoseDelay;
    if (in.Read("specialPoseDelay", delay)) {
        if (!std::isfinite(delay) || delay <= 0) in.Fail("specialPoseDelay", "must be a positive number of seconds");
        else specialPoseDelay = delay;
    }
}

void IdleMotionChanger::OnStateEnter(Animator&) { elapsedTime = 0; }

void IdleMotionChanger::OnStateUpdate(Animator& animator, float deltaTime) {
    elapsedTime += deltaTime;
    // Strictly greater: with a delay of 5, a total of exactly 5.0 still waits for the next update.
    if (elapsedTime <= specialPoseDelay) return;
    // Reset during cutscenes as well, so no overdue trigger fires the moment one ends.
    elapsedTime = 0;
    if (!IsCutsceneFlow()) animator.SetTrigger(SpecialTrigger);
}

bool IdleMotionChanger::IsCutsceneFlow() {
    const SceneChanger* changer = SceneChanger::Instance();
    return changer && changer->CurrentScene() == SceneChanger::SceneFlow::Cutscene;
}

}  // namespace hamroll
