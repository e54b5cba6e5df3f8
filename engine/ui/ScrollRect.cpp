/*
 * Slides a content rectangle inside its view along one axis, driven by offset_, which SetOffset
 * keeps between 0 and maxOffset. Drags change it directly, while paging, flicks and focus moves
 * set target_ or velocity_ for Update to work off over the next frames. Update does nothing more
 * while the view is held, prefers a target over leftover speed, and treats a negative target_ as
 * none.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/EventSystem.h"

namespace hamroll {

RectTransform* ScrollRect::Content() const {
    Transform* t = transform().Find(content);
    return t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Pointer moves are in pixels and offsets in interface units: at a scale factor of 2, a 10 pixel
// drag is 5 units.
float ScrollRect::UnitsPerPixel() const {
    auto* rt = GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    return s > 0 ? 1 / s : 1;
}

float ScrollRect::maxOffset() const {
    auto* view = GetComponent<RectTransform>();
    RectTransform* c = Content();
    if (!view || !c) return 0;
    float extra = horizontal ? c->rect().width - view->rect().width : c->rect().height - view->rect().height;
    return std::max(0.0f, extra);
}

void ScrollRect::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    Apply();
}

// Rounds to the nearest page: a maxOffset of 1000 with pageSize 400 is 2.5, which becomes 3, plus
// 1 makes 4 pages. PageTo then stops the last one at 1000 instead of 1200.
int ScrollRect::pageCount() const {
    return pageSize > 0 ? static_cast<int>(std::floor(maxOffset() / pageSize + 0.5f)) + 1 : 1;
}

int ScrollRect::page() const { return pageSize > 0 ? static_cast<int>(std::lround(offset_ / pageSize)) : 0; }

void ScrollRect::PageTo(int p, bool instant) {
    if (pageSize <= 0) return;
    p = std::clamp(p, 0, pageCount() - 1);
    float to = std::min(p * pageSize, maxOffset());
    velocity_ = 0;
    if (instant) {
        target_ = -1;
        SetOffset(to);
    } else {
        target_ = to;
    }
}

void ScrollRect::Apply() {
    RectTransform* c = Content();
    if (!c) return;
    // The first position seen stands for offset 0. Later ones are worked out from it rather than
    // from the last, so errors do not add up.
    if (!hasBase_) {
        base_ = c->anchoredPosition();
        hasBase_ = true;
    }
    Vector2 p = base_;
    if (horizontal) p.x -= offset_;
    else p.y += offset_;
    c->SetAnchoredPosition(p);
    if (pageSize > 0 && page() != lastPage_) {
        // Set before the callback, so scrolling from inside it does not report the same page
        // again.
        lastPage_ = page();
        if (onPageChanged) onPageChanged(lastPage_);
    }
}

void ScrollRect::OnPointerDown(Vector2) {
    held_ = true;
    velocity_ = 0;
    target_ = -1;
}

void ScrollRect::OnDrag(Vector2, Vector2 delta) {
    float d = (horizontal ? -delta.x : delta.y) * UnitsPerPixel();
    SetOffset(offset_ + d);
    // Speed in units per second, smoothed over a few frames.
    velocity_ = velocity_ * 0.5f + (d / Time::FixedStep) * 0.5f;
}

void ScrollRect::OnPointerUp(Vector2) {
    held_ = false;
    if (pageSize > 0) {
        float at = offset_ / pageSize;
        // Comparing p with at limits a flick to one page: at 1.3, p is 1 and a fast forward flick
        // makes it 2; at 1.7, p is already 2 and stays.
        int p = static_cast<int>(std::lround(at));
        // A flick goes on to the next page even when it did not cross half of it.
        if (velocity_ > 600 && p <= at) ++p;
        else if (velocity_ < -600 && p >= at) --p;
        PageTo(p);
    }
}

void ScrollRect::FollowFocus() {
    Selectable* f = EventSystem::focused();
    RectTransform* c = Content();
    auto* view = GetComponent<RectTransform>();
    if (!f || !c || !view || held_) return;
    bool inside = false;
    for (Transform* t = f->transform().parent(); t; t = t->parent())
        if (t == &c->transform()) { inside = true; break; }
    auto* frt = f->GetComponent<RectTransform>();
    if (!inside || !frt || !EventSystem::focusVisible()) return;
    // Where the widget lies in content terms (offset 0), in interface units.
    Rect v = view->rect(), w = frt->ScreenRect(), vs = view->ScreenRect();
    float upp = UnitsPerPixel();
    if (pageSize > 0) {
        float centre = horizontal ? (w.center().x - vs.x) * upp + offset_ : (vs.yMax() - w.center().y) * upp + offset_;
        int p = static_cast<int>(std::floor(centre / pageSize));
        // Waits for a running settle to end before choosing a page again.
        if (target_ < 0 && p != page()) PageTo(p);
        return;
    }
    // Scrolls just far enough: a start of 180 and length of 50 in a room of 200 moves on by 30. A
    // widget that already fits changes nothing.
    float start = horizontal ? (w.x - vs.x) * upp : (vs.yMax() - w.yMax()) * upp;
    float length = (horizontal ? w.width : w.height) * upp, room = horizontal ? v.width : v.height;
    if (start < 0) target_ = std::max(0.0f, offset_ + start);
    else if (start + length > room) target_ = std::min(maxOffset(), offset_ + start + length - room);
}

void ScrollRect::Start() { SetOffset(offset_); }

void ScrollRect::Update() {
    FollowFocus();
    const float dt = Time::unscaledDeltaTime();
    if (held_) return;
    if (target_ >= 0) {
        // Settle with an exponential approach: quick at first, soft at the end.
        float next = offset_ + (target_ - offset_) * std::min(1.0f, dt * 14);
        // The approach alone would never quite arrive, so the last half unit is jumped.
        if (std::fabs(target_ - next) < 0.5f) {
            next = target_;
            target_ = -1;
        }
        SetOffset(next);
    } else if (pageSize <= 0 && std::fabs(velocity_) > 1) {
        SetOffset(offset_ + velocity_ * dt);
        // Raising the rate to dt makes the slowdown independent of frame rate: two steps of 0.01
        // equal one of 0.02.
        velocity_ *= std::pow(decelerationRate, dt);
        if (offset_ <= 0 || offset_ >= maxOffset()) velocity_ = 0;
    }
}

void ScrollRect::Load(JsonReader& in) {
    Selectable::Load(in);
    in.Read("content", content);
    in.Read("horizontal", horizontal);
    in.Read("vertical", vertical);
    // Asking for horizontal alone switches vertical off; a stated vertical is kept.
    if (horizontal && !in.Has("vertical")) vertical = false;
    in.Read("pageSize", pageSize);
    in.Read("decelerationRate", decelerationRate);
}

}  // namespace hamroll
