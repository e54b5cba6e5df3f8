#pragma once
// Attached to an idle state of an animation controller ("behaviours": [{"type":
// "IdleMotionChanger", "specialPoseDelay": 5}]): while the state lasts, every
// specialPoseDelay seconds of animation time it fires the trigger "IdleSpecial", so an idle
// hamster strikes its special pose now and then. Not during cutscenes, which direct the
// hamsters themselves.
#include "engine/anim/StateBehaviour.h"

namespace hamroll {

class IdleMotionChanger : public StateBehaviour {
public:
    static constexpr const char* kTypeName = "IdleMotionChanger";
    static constexpr const char* SpecialTrigger = "IdleSpecial";

    float specialPoseDelay = 5.0f;  // seconds
    float elapsedTime = 0;

    void Load(JsonReader& in) override;
    void OnStateEnter(Animator& animator) override;
    void OnStateUpdate(Animator& animator, float deltaTime) override;

    // The scene flow being shown is the cutscene one.
    static bool IsCutsceneFlow();
};

}  // namespace hamroll
