#pragma once
// The 3-2-1 countdown shown over the ball before a resurrected run goes on: the game stands
// still (time scale 0) while it counts in real time, then the callback runs.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Text;

class RegenerationCounter : public Component {
    HAMROLL_COMPONENT(RegenerationCounter)
public:
    void Count(std::function<void()> callback);
    bool IsCounting() const { return counting_; }
    // The number on show ("3", "2", "1").
    std::string Shown() const;

    // Authored values: child paths "counter" (the number text), "marker" (placed over the ball).
    void Load(JsonReader& in) override;

private:
    Sequence CountDown();
    std::string counterPath_, markerPath_;
    Ref<Text> counter_;
    std::function<void()> endCountCallback_;
    bool counting_ = false;
};

}  // namespace hamroll
