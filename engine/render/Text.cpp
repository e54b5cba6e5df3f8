#include "engine/render/Text.h"

#include "engine/render/RectTransform.h"
#include "engine/render/RenderJson.h"

namespace hamroll {

namespace {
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

Vector2 Text::PreferredSize() const { return {}; }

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
    if (in.Has("shadowColor") || in.Has("shadowOffset")) hasShadow_ = true;
    ReadColor(in, "shadowColor", shadowColor_);
    ReadVector2(in, "shadowOffset", shadowOffset_);
    std::string alignment;
    if (in.Read("alignment", alignment) && !alignment.empty()) {
        bool found = false;
        for (int i = 0; i < 9; ++i)
            if (alignment == kAnchorNames[i]) { alignment_ = static_cast<TextAnchor>(i); found = true; }
        if (!found) in.Fail("alignment", "unknown alignment \"" + alignment + "\"");
    }
    in.Read("lineSpacing", lineSpacing_);
    in.Read("wrap", wrap_);
}

}  // namespace hamroll
