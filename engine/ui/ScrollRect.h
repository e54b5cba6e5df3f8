#pragma once
// A scroll view: its `content` child (a path below it) moves inside the view's rectangle,
// which clips it (give the view a Mask). Drag to scroll, with a glide after release; the
// scroll never runs past the content's ends.
//
// With `pageSize` > 0 it is a carousel: a release settles on the nearest page (a quick flick
// goes one page on), and PageTo moves page by page. While the focus is on a widget inside the
// content the view scrolls it into sight (a carousel goes to its page).
//
// Scroll offset: interface units from the start (0 = left edge / top of the content shown).
// Lay the content out from its top-left corner (pivot and anchors at (0, 1)).
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace hamroll {

class RectTransform;

class ScrollRect : public Selectable {
    HAMROLL_COMPONENT(ScrollRect)
public:
    std::string content = "Content";
    bool horizontal = false, vertical = true;
    float pageSize = 0;
    float decelerationRate = 0.135f;  // speed left after one second of glide
    std::function<void(int)> onPageChanged;

    ScrollRect() { navigable = false; }

    float offset() const { return offset_; }
    float maxOffset() const;
    void SetOffset(float offset);
    int page() const;
    int pageCount() const;
    // Glides to a page (clamped), or jumps there with `instant`.
    void PageTo(int page, bool instant = false);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(Vector2 point) override;
    void OnDrag(Vector2 point, Vector2 delta) override;
    void OnPointerUp(Vector2 point) override;
    void OnClick() override {}
    // A view has no pressed look or focus ring of its own.
    void EnterScreen(ScreenPass&, const RectTransform&) override {}
    void DrawScreen(const ScreenPass&, const RectTransform&) override {}
    void Start() override;
    void Update() override;
    // Authored values: "content", "horizontal", "vertical", "pageSize", "decelerationRate".
    void Load(JsonReader& in) override;

private:
    RectTransform* Content() const;
    float UnitsPerPixel() const;
    void Apply();
    void FollowFocus();

    float offset_ = 0, velocity_ = 0;
    float target_ = -1;  // settling towards this offset, or < 0
    bool held_ = false;
    int lastPage_ = 0;
    Vector2 base_;
    bool hasBase_ = false;
};

}  // namespace hamroll
