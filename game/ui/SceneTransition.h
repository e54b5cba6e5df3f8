#pragma once
// The full-screen transition of the global interface layer: an authored animation (a colour
// fade and a wipe, each in and out) driven by named triggers. The scene changer covers scene
// changes and restarts with the colour fade, the stage builder covers map changes with the
// wipe, and both poll IsDone until the animation has played.
//
// The animation runs on real time, so it plays while the game is frozen. Its wipe is authored
// as the x of the "Wipe" child's local position, in widths of the screen (0 covers it, -1.3 is
// fully off to the left, 1.3 fully off to the right); each frame that value is turned into the
// wipe panel's anchors, so the wipe covers any window shape.
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;
class RectTransform;

class SceneTransition : public Component {
    HAMROLL_COMPONENT(SceneTransition)
public:
    enum class TransitionEvent : int { CLEAR = 0, COLOR_FADE_IN = 1, COLOR_FADE_OUT = 2, WIPE_IN = 3, WIPE_OUT = 4 };
    static constexpr const char* DefaultController = "Animations/UI/SceneTransition";

    // The trigger of each event, in TransitionEvent order.
    static const std::array<std::string, 5>& transitionParameters();

    // Sets the event's trigger and advances the animation at once by one frame, so the new
    // state is taken in this frame. An event outside the list does nothing.
    void SetTransitionAnimator(TransitionEvent ev);
    // The current state has played to its end (normalised time >= 1). Also true without an
    // animation, so nobody waits forever.
    bool IsDone() const;

    Animator* anim() const;
    void SetAnimator(Animator* a);

    void Awake() override;
    void LateUpdate() override;

private:
    void SyncWipe();

    Ref<Animator> anim_;
    Ref<GameObject> wipe_;
    Ref<RectTransform> wipeRect_;
};

}  // namespace hamroll
