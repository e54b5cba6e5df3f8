#pragma once
// The room's edges on screen and the wrap at them, shared by everything that wraps around the
// screen (the ball, monsters) or is removed on leaving it (bullets). Positions are compared in
// screen pixels with the camera fitter's room bounds (the main camera's viewport when there is
// no fitter).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Camera;
class CameraAutoResizer;

class RoomWrap {
public:
    // Looks the main camera and the fitter up when not found yet; false without a camera.
    bool Find();
    // Converts a world position to screen pixels (ScreenPoint() keeps it). False without a camera.
    bool Measure(Vector3 position);
    Vector2 ScreenPoint() const { return screen_; }
    // The last measurement lies outside the room on some side.
    bool IsOutside() const;
    // The same beyond the room widened by `widen` pixels on each side (x left and right, y top
    // and bottom).
    bool IsOutside(Vector2 widen) const;
    // The screen's size: the camera fitter's ScreenWidth x ScreenHeight, else the camera's
    // viewport in pixels (as of the last measurement).
    Vector2 ScreenSize() const { return screenSize_; }
    // The last measurement wrapped to the opposite edge, tested left, right, top, bottom, each
    // against the same measurement (so at a corner only the vertical wrap applies this frame).
    // True when it moved; *world is then the new world position (z 0) and *sideways tells
    // whether the move was across the left or right edge.
    bool Wrapped(Vector3* world, bool* sideways = nullptr) const;

    Camera* camera() const { return camera_.Get(); }

private:
    Ref<Camera> camera_;
    Ref<CameraAutoResizer> fit_;
    bool searched_ = false;
    Vector2 screen_;
    Vector2 screenSize_;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace hamroll
