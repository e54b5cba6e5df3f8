/*
 * Works out where an element lies by asking its parent's rectangle, which asks its own parent in
 * turn up to the canvas; nothing is cached, so a change above shows at the next call. Layout and
 * drawing stay apart: ScreenRect gives the unturned rectangle in window pixels, and DrawnTransform
 * gathers the scales and turns that the hit test and the drawn centre put on top of it.
 */
#include "engine/render/RectTransform.h"

#include "engine/render/Canvas.h"
#include "engine/render/RenderJson.h"

namespace hamroll {

namespace {
// The rectangle children are placed in: the parent element's, or the canvas's at the root.
Rect ParentRect(const RectTransform& self) {
    // Ancestors with neither component are passed over, so plain grouping objects do not disturb
    // the layout.
    for (Transform* t = self.transform().parent(); t; t = t->parent()) {
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt->rect();
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->rect();
    }
    return {};
}
}  // namespace

// With anchors 0.25 and 0.75 in a parent 1000 wide the box is 500, so a size of 600 stores 100.
// The parent is measured now: unless the anchors are equal, a later change of its size changes
// this element's too.
void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRect(*this);
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parent.width,
                  size.y - (anchorMax_.y - anchorMin_.y) * parent.height};
}

Rect RectTransform::rect() const {
    // The canvas object's own rectangle is the canvas.
    if (auto* c = GetComponent<Canvas>()) return c->rect();
    // Along x, with a parent at 0 and 1000 wide, anchors 0 and 0.5, sizeDelta -100, pivot 0.5 and
    // position 10: the box is 0..500, the size 400, the pivot point 250 + 10 = 260, and the left
    // edge 260 - 200 = 60.
    Rect parent = ParentRect(*this);
    Vector2 boxMin{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vector2 boxMax{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    Vector2 size{boxMax.x - boxMin.x + sizeDelta_.x, boxMax.y - boxMin.y + sizeDelta_.y};
    Vector2 pivotInBox{boxMin.x + (boxMax.x - boxMin.x) * pivot_.x, boxMin.y + (boxMax.y - boxMin.y) * pivot_.y};
    Vector2 pivotPoint = pivotInBox + anchoredPosition_;
    return {pivotPoint.x - size.x * pivot_.x, pivotPoint.y - size.y * pivot_.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::ScreenRect() const {
    Rect r = rect();
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::ApplyOwnTransform(ScreenTransform& into) const {
    const Vector3 s = transform().localScale();
    const Quaternion q = transform().localRotation();
    const float degrees = q == Quaternion::Identity() ? 0.0f : q.AngleZDegrees();
    const bool turned = degrees != 0;
    if ((s.x == 1 && s.y == 1 && !turned) || GetComponent<Canvas>()) return;
    Rect r = ScreenRect();
    into.ScaleAndTurnAbout({r.x + r.width * pivot_.x, r.y + r.height * pivot_.y}, {s.x, s.y}, turned ? degrees : 0);
}

ScreenTransform RectTransform::DrawnTransform() const {
    // Applied from the top down, as the canvas draws them.
    const RectTransform* chain[64];
    int n = 0;
    // Collected from this element upwards and then read from the end, which puts the topmost
    // first. Only the nearest 64 elements fit; any above them are left out.
    for (const Transform* t = &transform(); t && n < 64; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) break;
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain[n++] = rt;
    }
    ScreenTransform m;
    while (n > 0) chain[--n]->ApplyOwnTransform(m);
    return m;
}

// The point is taken back into the unturned layout, where a plain rectangle test will do; if it
// cannot be mapped back, it counts as outside.
bool RectTransform::ContainsScreenPoint(Vector2 windowPoint) const {
    Vector2 laidOut;
    return DrawnTransform().UnmapPoint(windowPoint, laidOut) && ScreenRect().Contains(laidOut);
}

Vector2 RectTransform::DrawnCenter() const { return DrawnTransform().MapPoint(ScreenRect().center()); }

void RectTransform::Load(JsonReader& in) {
    Vector2 anchor;
    // ReadVector2 also returns true for a missing member, so without Has an absent "anchor" would
    // overwrite both anchors. It is read first so that "anchorMin" and "anchorMax" can override
    // it.
    if (in.Has("anchor") && ReadVector2(in, "anchor", anchor)) anchorMin_ = anchorMax_ = anchor;
    ReadVector2(in, "anchorMin", anchorMin_);
    ReadVector2(in, "anchorMax", anchorMax_);
    ReadVector2(in, "pivot", pivot_);
    ReadVector2(in, "position", anchoredPosition_);
    ReadVector2(in, "size", sizeDelta_);
}

}  // namespace hamroll
