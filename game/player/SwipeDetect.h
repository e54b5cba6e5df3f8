#pragma once
// Recognises a quick vertical swipe, of the mouse (button 0) or of any finger: the travel from
// press to release must be more than swipeThreshold pixels up or down (sideways travel does not
// count) within timeThreshold seconds. Then `callback` runs. The gacha screen uses it.
//
// Times are the game's real time (Time::unscaledTime), so a swipe works while the game is
// frozen and replays exactly.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hamroll {

class SwipeDetect : public Component {
    HAMROLL_COMPONENT(SwipeDetect)
public:
    static void RegisterComponent();

    float swipeThreshold = 50;  // pixels
    float timeThreshold = 0.3f;  // seconds
    std::function<void()> callback;

    void Setup(std::function<void()> action) { callback = std::move(action); }

    Vector2 fingerDown() const { return fingerDown_; }
    Vector2 fingerUp() const { return fingerUp_; }

    void Update() override;
    // Authored values: "swipeThreshold", "timeThreshold".
    void Load(JsonReader& in) override;

private:
    void Press(Vector2 at);
    void Release(Vector2 at);
    void CheckSwipe();

    Vector2 fingerDown_, fingerUp_;
    double fingerDownTime_ = 0, fingerUpTime_ = 0;
};

}  // namespace hamroll
