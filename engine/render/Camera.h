#pragma once
// An orthographic camera looking down -z at the x-y plane.
//
// orthographicSize is half the height it shows, in world units; it is centred on its
// transform's position (x, y). It draws into `rect`, its normalized viewport: a rectangle in
// 0..1 of the window, origin at the bottom left (the camera fit letterboxes the room into
// it). The window outside every viewport shows the bar colour.
//
// Screen points are window pixels with the origin at the bottom left, y up; z of a screen
// point is the distance in front of the camera (world z - camera z), carried through.
// Viewport points are 0..1 of the viewport.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hamroll {

class Camera : public Component {
    HAMROLL_COMPONENT(Camera)
public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    // Normalized viewport (x, y, width, height in 0..1 of the window).
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Clear the viewport to the background colour before drawing (off: draw over what is there).
    bool clearViewport() const { return clearViewport_; }
    void SetClearViewport(bool c) { clearViewport_ = c; }

    // The viewport in window pixels (origin bottom left).
    Rect pixelRect() const;
    // Window pixels per world unit.
    float pixelsPerUnit() const;
    float aspect() const;  // viewport width / height
    // World rectangle the viewport shows.
    Rect WorldRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Every enabled camera, in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();

    // A camera object tagged "MainCamera" that shows the whole room (half-height 16,
    // centred on (9, 16)), with a dark background.
    static Camera* CreateMain(const std::string& name = "Main Camera");

    // Authored values: "orthographicSize", "rect" {x,y,width,height}, "background", "depth".
    void Load(JsonReader& in) override;

private:
    float orthographicSize_ = 5;
    Rect rect_{0, 0, 1, 1};
    Color backgroundColor_{0.1f, 0.1f, 0.14f, 1};
    float depth_ = 0;
    bool clearViewport_ = true;
};

}  // namespace hamroll
