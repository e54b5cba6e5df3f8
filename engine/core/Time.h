#pragma once
// Game time. The simulation always advances in fixed 1/60 s steps; deltaTime is that step
// times the time scale, so a time scale of 0 freezes everything that runs on game time.
// Real time advances by the unscaled step, frame by frame, so runs replay exactly.
#include <cstdint>

namespace hamroll {

class Time {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;

    static float deltaTime() { return FixedStep * scale_; }
    static float unscaledDeltaTime() { return FixedStep; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }

    // Runtime internals: one call per frame, before anything else runs in it.
    static void BeginFrame() {
        ++frameCount_;
        time_ += static_cast<double>(FixedStep) * scale_;
        unscaledTime_ += FixedStep;
    }
    static void Reset() { time_ = 0; unscaledTime_ = 0; scale_ = 1; frameCount_ = 0; }

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float scale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace hamroll
