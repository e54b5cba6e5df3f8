/*
 * Turns presses and releases into swipes: Update passes mouse and touch events to Press and
 * Release, and a release runs CheckSwipe. Mouse and fingers share one pair of points and times, so
 * a release is measured from the latest press.
 */
#include "game/player/SwipeDetect.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace hamroll {

void SwipeDetect::RegisterComponent() { ComponentRegistry::Register<SwipeDetect>(); }

void SwipeDetect::Load(JsonReader& in) {
    in.Read("swipeThreshold", swipeThreshold);
    in.Read("timeThreshold", timeThreshold);
}

void SwipeDetect::Update() {
    if (Input::GetMouseButtonDown(0)) Press(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) Release(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) Press(touch.position);
        else if (touch.phase == TouchPhase::Ended) Release(touch.position);
    }
}

void SwipeDetect::Press(Vector2 at) {
    fingerDown_ = fingerUp_ = at;
    fingerDownTime_ = Time::unscaledTime();
}

void SwipeDetect::Release(Vector2 at) {
    // From here fingerDown_ is the release point and fingerUp_ still the press point.
    fingerDown_ = at;
    fingerUpTime_ = Time::unscaledTime();
    CheckSwipe();
}

void SwipeDetect::CheckSwipe() {
    if (fingerUpTime_ - fingerDownTime_ > timeThreshold) return;
    // With a threshold of 50, a press at y 100 and a release at 160 count; a travel of exactly 50
    // does not.
    if (std::fabs(fingerDown_.y - fingerUp_.y) > swipeThreshold && callback) callback();
    fingerUp_ = fingerDown_;
}

}  // namespace hamroll
