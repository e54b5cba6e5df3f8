#pragma once
// Game time. The simulation always advances in fixed 1/60 s steps; deltaTime is that step
// times the time scale, so a time scale of 0 freezes everything that runs on game time.
// Real time advances by the unscaled step, frame by frame, so runs replay exactly.
#include <cstdint>

namespace hamroll {

class Time {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;

    static float deltaTime() { return FixedStep * effectiveScale(); }
    static float unscaledDeltaTime() { return FixedStep; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    // While the application is in the background no game time passes, whatever the time scale
    // (which keeps its value, so a pause set meanwhile still holds afterwards); real time goes
    // on. Runtime::BroadcastApplicationPause sets it.
    static bool backgroundPaused() { return backgroundPaused_; }
    static void SetBackgroundPaused(bool paused) { backgroundPaused_ = paused; }

    // Runtime internals: one call per frame, before anything else runs in it.
    static void BeginFrame() {
        ++frameCount_;
        time_ += static_cast<double>(FixedStep) * effectiveScale();
        unscaledTime_ += FixedStep;
    }
    static void Reset() { time_ = 0; unscaledTime_ = 0; scale_ = 1; frameCount_ = 0; backgroundPaused_ = false; }

private:
    static float effectiveScale() { return backgroundPaused_ ? 0.0f : scale_; }
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float scale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline bool backgroundPaused_ = false;
};

}  // namespace hamroll
