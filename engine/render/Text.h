#pragma once
// A screen-space text run: UTF-8 text laid out in its object's RectTransform (needs one,
// under a Canvas, to be drawn). Sizes and offsets are interface units (pixels of the
// canvas's reference screen); the text is rendered at the real window scale, so it stays
// sharp at every window size. Lines break at "\n" and, when wrapping is on, at spaces or
// between CJK characters to fit the rectangle's width.
//
// The font is a file path (absolute, or relative to the assets folder) and a face index
// inside it (.ttc collections hold several faces). With no font set, or a font that cannot
// be opened (one log line), a default face is used.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/FontCache.h"

namespace hamroll {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
    HAMROLL_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& utf8) { text_ = utf8; }

    const std::string& fontPath() const { return fontPath_; }
    int fontFaceIndex() const { return fontFaceIndex_; }
    void SetFont(const std::string& path, int faceIndex = 0) { fontPath_ = path; fontFaceIndex_ = faceIndex; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int px) { fontSize_ = px < 1 ? 1 : px; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // An outline drawn around every glyph; width 0 turns it off.
    bool hasOutline() const { return outlineWidth_ > 0; }
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color c, float widthPx) { outlineColor_ = c; outlineWidth_ = widthPx < 0 ? 0 : widthPx; }
    void ClearOutline() { outlineWidth_ = 0; }

    // A copy of the text (with its outline) drawn behind it, offset in interface units
    // (x right, y up).
    bool hasShadow() const { return hasShadow_; }
    Color shadowColor() const { return shadowColor_; }
    Vector2 shadowOffset() const { return shadowOffset_; }
    void SetShadow(Color c, Vector2 offsetPx) { shadowColor_ = c; shadowOffset_ = offsetPx; hasShadow_ = true; }
    void ClearShadow() { hasShadow_ = false; }

    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Extra factor on the font's line height (1 = the font's own).
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // Break lines to fit the rectangle's width (otherwise only at "\n").
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }

    // Screen-space placement, a shortcut for the RectTransform on this object (added when
    // missing): anchors (0..1 of the parent rectangle), position from the anchor and size,
    // in interface units.
    void SetRect(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // The size the text needs at this font size, in interface units (width of the longest
    // line, height of all lines), without wrapping. Zero when no font can be opened.
    Vector2 PreferredSize() const;

    // Authored values: "text", "font", "faceIndex", "size", "bold", "color", "outlineColor",
    // "outlineWidth", "shadowColor", "shadowOffset" {x,y}, "alignment" (enumerator name,
    // e.g. "MiddleCenter"), "lineSpacing", "wrap".
    void Load(JsonReader& in) override;

    // The font as it is drawn at `pixelSize` window pixels, and the text's lines laid out for
    // a rectangle `widthPx` wide (re-laid out only when something changed).
    FontKey FontAt(int pixelSize) const { return {fontPath_, fontFaceIndex_, pixelSize, bold_}; }
    const std::vector<std::string>& LinesFor(const FontKey& key, int widthPx) const;

private:
    struct LayoutCache {
        FontKey key;
        std::string text;
        int width = -1;
        bool wrap = true;
        std::vector<std::string> lines;
    };
    mutable LayoutCache layout_;
    std::string text_;
    std::string fontPath_;
    int fontFaceIndex_ = 0;
    int fontSize_ = 40;
    bool bold_ = false;
    Color color_ = Color::White();
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    bool hasShadow_ = false;
    Color shadowColor_ = {0, 0, 0, 0.5f};
    Vector2 shadowOffset_{4, -4};
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
};

}  // namespace hamroll
