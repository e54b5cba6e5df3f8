/*
 * Measures a world position in screen pixels against the room's edges and works out where it
 * reappears. Measure refreshes the bounds and the screen point together; IsOutside and Wrapped
 * only read what it stored, so it must have returned true before their answers mean anything.
 */
#include "game/player/RoomWrap.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "game/player/CameraAutoResizer.h"

namespace hamroll {

bool RoomWrap::Find() {
    if (!camera_) {
        camera_ = Camera::main();
        // A newly found camera allows one more search for the fitter.
        searched_ = false;
    }
    // A scene without a fitter is searched once per camera, not on every measurement.
    if (!fit_ && !searched_ && camera_) {
        fit_ = GameObject::FindObjectOfType<CameraAutoResizer>(true);
        searched_ = true;
    }
    return camera_.Get() != nullptr;
}

bool RoomWrap::Measure(Vector3 position) {
    if (!Find()) return false;
    Camera* camera = camera_.Get();
    if (CameraAutoResizer* fit = fit_.Get()) {
        left_ = fit->RoomLeft(), right_ = fit->RoomRight(), top_ = fit->RoomTop(), bottom_ = fit->RoomBottom();
        screenSize_ = {fit->ScreenWidth(), fit->ScreenHeight()};
    } else {
        Rect r = camera->pixelRect();
        left_ = r.xMin(), right_ = r.xMax(), top_ = r.yMax(), bottom_ = r.yMin();
        screenSize_ = {r.width, r.height};
    }
    Vector3 screen = camera->WorldToScreenPoint(position);
    screen_ = {screen.x, screen.y};
    return true;
}

bool RoomWrap::IsOutside() const {
    return screen_.x < left_ || screen_.x > right_ || screen_.y > top_ || screen_.y < bottom_;
}

bool RoomWrap::IsOutside(Vector2 widen) const {
    return screen_.x < left_ - widen.x || screen_.x > right_ + widen.x || screen_.y > top_ + widen.y ||
           screen_.y < bottom_ - widen.y;
}

bool RoomWrap::Wrapped(Vector3* world, bool* sideways) const {
    Camera* camera = camera_.Get();
    if (!camera) return false;
    bool moved = false;
    Vector2 target;
    const Vector2 s = screen_;
    // Each test reads s, not target, so a later hit replaces an earlier one. With a room of
    // 0..1080, x = -4 goes to 1080, which does not count as outside, so the point is not sent
    // straight back.
    if (s.x < left_) { target = {right_, s.y}; moved = true; }
    if (s.x > right_) { target = {left_, s.y}; moved = true; }
    if (s.y > top_) { target = {s.x, bottom_}; moved = true; }
    if (s.y < bottom_) { target = {s.x, top_}; moved = true; }
    if (!moved) return false;
    Vector3 w = camera->ScreenToWorldPoint({target.x, target.y, 0});
    if (world) *world = {w.x, w.y, 0};
    // A vertical wrap keeps s.x, so a changed x means left or right.
    if (sideways) *sideways = target.x != s.x;
    return true;
}

}  // namespace hamroll
