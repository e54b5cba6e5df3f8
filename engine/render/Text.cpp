/*
 * Lays out and measures text through FontCache and reads its authored values. LinesFor keeps one
 * layout and compares its inputs on each call, so the setters need not invalidate anything.
 * PreferredSize bypasses that layout and measures afresh, unwrapped.
 */
#include "engine/render/Text.h"

#include <algorithm>

#include "engine/render/RectTransform.h"
#include "engine/render/RenderJson.h"

namespace hamroll {

namespace {
// In TextAnchor's order, since Load casts the index: "MiddleCenter" is 4.
constexpr const char* kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}  // namespace

void Text::SetRect(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rt->SetAnchors(anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}

// The returned lines live in layout_, so a later call with other inputs overwrites them.
const std::vector<std::string>& Text::LinesFor(const FontKey& key, int widthPx) const {
    // With wrapping off the width counts as 0, so resizing the rectangle causes no new layout.
    int width = wrap_ ? widthPx : 0;
    if (layout_.width != width || layout_.wrap != wrap_ || !(layout_.key == key) || layout_.text != text_) {
        layout_.key = key;
        layout_.text = text_;
        layout_.width = width;
        layout_.wrap = wrap_;
        layout_.lines = FontCache::Layout(key, text_, width);
    }
    return layout_.lines;
}

Vector2 Text::PreferredSize() const {
    FontKey key = FontAt(fontSize_);
    if (!FontCache::Font(key)) return {};
    std::vector<std::string> lines = FontCache::Layout(key, text_, 0);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, FontCache::MeasureWidth(key, line));
    // The last line takes the font height, the others a spaced line height: three lines at 40 and
    // 48 with spacing 1 need 40 + 2 * 48 = 136.
    float height = FontCache::FontHeight(key) + (lines.size() - 1) * FontCache::LineHeight(key) * lineSpacing_;
    // The outline sticks out on both sides, so a width of 3 adds 6 to each dimension.
    return {widest + 2 * outlineWidth_, height + 2 * outlineWidth_};
}

void Text::Load(JsonReader& in) {
    in.Read("text", text_);
    in.Read("font", fontPath_);
    in.Read("faceIndex", fontFaceIndex_);
    if (in.Read("size", fontSize_) && fontSize_ < 1) {
        in.Fail("size", "must be at least 1");
        fontSize_ = 1;
    }
    in.Read("bold", bold_);
    ReadColor(in, "color", color_);
    ReadColor(in, "outlineColor", outlineColor_);
    if (in.Read("outlineWidth", outlineWidth_) && outlineWidth_ < 0) outlineWidth_ = 0;
    // Either key alone turns the shadow on.
    if (in.Has("shadowColor") || in.Has("shadowOffset")) hasShadow_ = true;
    ReadColor(in, "shadowColor", shadowColor_);
    ReadVector2(in, "shadowOffset", shadowOffset_);
    std::string alignment;
    if (in.Read("alignment", alignment) && !alignment.empty()) {
        bool found = false;
        for (int i = 0; i < 9; ++i)
            if (alignment == kAnchorNames[i]) { alignment_ = static_cast<TextAnchor>(i); found = true; }
        // An unknown name is reported and leaves alignment_ unchanged; an empty one is skipped
        // silently.
        if (!found) in.Fail("alignment", "unknown alignment \"" + alignment + "\"");
    }
    in.Read("lineSpacing", lineSpacing_);
    in.Read("wrap", wrap_);
}

}  // namespace hamroll
