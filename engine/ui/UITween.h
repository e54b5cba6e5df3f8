#pragma once
// Short eased tweens of a panel through its CanvasGroup (added when missing), on real time so
// they play while the game is paused:
//   Open   fades in and grows from 85 % with a little overshoot (0.22 s)
//   Close  fades out and shrinks to 92 % (0.14 s), then runs `done`
//   Pop    a quick swell to 112 % and back (0.25 s), for a value that just changed
// A tween cut short by deactivation leaves the panel at its resting look.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Easing.h"

namespace hamroll {

class CanvasGroup;

class UITween : public Component {
    HAMROLL_COMPONENT(UITween)
public:
    enum class Kind { None, Open, Close, Pop };
    float openSeconds = 0.22f, closeSeconds = 0.14f, popSeconds = 0.25f;

    void Open();
    void Close(std::function<void()> done = {});
    void Pop();
    Kind playing() const { return kind_; }

    void Update() override;
    void OnDisable() override;
    // Authored values: "openSeconds", "closeSeconds", "popSeconds".
    void Load(JsonReader& in) override;

private:
    CanvasGroup& Group();
    void Play(Kind kind);
    void Apply(float t);
    Kind kind_ = Kind::None;
    float elapsed_ = 0;
    std::function<void()> done_;
};

}  // namespace hamroll
