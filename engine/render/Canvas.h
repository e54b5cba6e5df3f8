#pragma once
// The root of a screen-space layer drawn over the world. Its rectangle is the whole window
// in interface units: the window scaled by scaleFactor(), which keeps a reference
// resolution's layout at any window size. MatchWidthOrHeight: match 0 = fit the width,
// 1 = fit the height, between = a blend in log space. Expand: the whole reference rectangle
// fits in the window (the smaller of the two scales), which with the centred room means an
// element anchored at the centre stays inside the room. Shrink: the larger scale. Elements below it (RectTransform + Image / Text) are drawn
// in hierarchy order, parents before children; canvases by sortingOrder, then creation.
#include <cstdint>
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hamroll {

class Canvas : public Component {
    HAMROLL_COMPONENT(Canvas)
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScreenMatchMode screenMatchMode() const { return mode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { mode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        if (order != sortingOrder_) ++orderVersion_;
        sortingOrder_ = order;
    }
    // Changes whenever some canvas's sorting order changes (answers about the canvases' order
    // may be kept until then, or until the activity epoch changes).
    static std::uint64_t OrderVersion() { return orderVersion_; }

    // Window pixels per interface unit for the current window size.
    float scaleFactor() const;
    // The canvas rectangle in interface units: (0, 0, window width / scale, window height / scale).
    Rect rect() const;

    // Authored values: "referenceResolution" {x,y}, "mode" ("MatchWidthOrHeight", "Expand",
    // "Shrink"), "match", "sortingOrder".
    void Load(JsonReader& in) override;

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    static inline std::uint64_t orderVersion_ = 0;
};

}  // namespace hamroll
