#pragma once
// Placement of a screen-space element (Image, Text, later the UI toolkit's widgets).
// Coordinates are interface units: pixels of the canvas's reference screen (1080 x 1920 by
// default), origin at the bottom left, y up. The canvas scales them to the real window.
//
// The element's rectangle is derived from its parent's rectangle (the nearest RectTransform
// up the hierarchy; the canvas rectangle at the root):
//   anchor box = parent rect at anchorMin .. anchorMax (each 0..1 of the parent),
//   size       = anchor box size + sizeDelta,
//   the pivot point (0..1 of the element) sits at the anchor box's pivot point + anchoredPosition.
// With equal anchors (the common case) sizeDelta is simply the size.
//
// The object's own transform scale (x, y) and turn (about z) are drawn about the pivot point, and
// children take them over: the rectangle stays where the layout puts it, the drawing (and
// where a pointer hits it) is scaled and turned. The canvas object's own transform is not used.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ScreenElement.h"

namespace hamroll {

class Canvas;

class RectTransform : public Component {
    HAMROLL_COMPONENT(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    void SetAnchors(Vector2 a) { anchorMin_ = anchorMax_ = a; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    // Sets the size whatever the anchors are (sizeDelta = size - anchor box size).
    void SetSize(Vector2 size);

    // The rectangle in the canvas's interface units.
    Rect rect() const;
    // The rectangle in window pixels (origin bottom left), after the canvas scale.
    Rect ScreenRect() const;
    // The canvas this element is drawn by (nearest up the hierarchy), or null.
    Canvas* canvas() const;

    // Adds this element's own scale and turn (about its pivot) to `into`; nothing for scale 1,
    // no turn, or the canvas object itself.
    void ApplyOwnTransform(ScreenTransform& into) const;
    // How this element is drawn: the scales and turns of it and the elements above it.
    ScreenTransform DrawnTransform() const;
    // Whether a window point (pixels, origin bottom left) lies on the rectangle as drawn.
    bool ContainsScreenPoint(Vector2 windowPoint) const;
    // The rectangle's centre as drawn, in window pixels.
    Vector2 DrawnCenter() const;

    // Authored values: "anchorMin", "anchorMax", "anchor" (both), "pivot",
    // "position" (anchoredPosition), "size" (sizeDelta), each {x,y}.
    void Load(JsonReader& in) override;

private:
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace hamroll
