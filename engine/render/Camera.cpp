/*
 * Converts points between world, viewport and window pixels, and finds, creates and loads cameras.
 * Screen conversions go through viewport space: pixelRect links it to the window, and WorldRect
 * links it to the world, taking its width from the viewport's aspect. These values are computed on
 * each call from the screen size, the transform and the camera's settings, so no cached value
 * needs refreshing after a resize or a move.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace hamroll {

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::pixelsPerUnit() const {
    Rect p = pixelRect();
    // The viewport shows twice orthographicSize in height: size 5 in a viewport 600 pixels high
    // gives 600 / 10 = 60.
    return p.height / (2 * orthographicSize_);
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return p.height > 0 ? p.width / p.height : 1;
}

Rect Camera::WorldRect() const {
    Vector3 c = transform().position();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect w = WorldRect();
    Vector3 c = transform().position();
    // Only the width can be zero, when the viewport has none; SetOrthographicSize keeps the size,
    // and so the height, above zero. The z is relative to the camera, and ViewportToWorldPoint
    // adds it back: with the camera at -10, world z 0 becomes 10.
    return {w.width > 0 ? (world.x - w.x) / w.width : 0, (world.y - w.y) / w.height, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect w = WorldRect();
    Vector3 c = transform().position();
    return {w.x + viewport.x * w.width, w.y + viewport.y * w.height, c.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect p = pixelRect();
    // On an axis where the viewport has no extent, the point maps to its left or bottom edge.
    Vector3 v{p.width > 0 ? (screen.x - p.x) / p.width : 0, p.height > 0 ? (screen.y - p.y) / p.height : 0, screen.z};
    return ViewportToWorldPoint(v);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = GameObject::FindObjectsOfType<Camera>();
    std::erase_if(cams, [](Camera* c) { return !c->enabled(); });
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return cams;
}

// A tagged camera wins whatever its depth; the fallback is the enabled camera that draws first.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::CreateMain(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    Vector2 centre = RenderSettings::RoomCenter();
    go->transform().SetPosition({centre.x, centre.y, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(RenderSettings::kRoomOrthographicSize);
    return cam;
}

void Camera::Load(JsonReader& in) {
    // Passing the loaded value through the setter applies its lower limit of 1e-4.
    if (in.Read("orthographicSize", orthographicSize_)) SetOrthographicSize(orthographicSize_);
    if (const Json* r = in.Get("rect")) {
        // Anything but an object is reported and leaves rect_ unchanged.
        if (!r->is_object()) {
            in.Fail("rect", "must be {\"x\",\"y\",\"width\",\"height\"}");
        } else {
            JsonReader rr = in.Child("rect");
            rr.Read("x", rect_.x);
            rr.Read("y", rect_.y);
            rr.Read("width", rect_.width);
            rr.Read("height", rect_.height);
        }
    }
    ReadColor(in, "background", backgroundColor_);
    in.Read("depth", depth_);
}

}  // namespace hamroll
