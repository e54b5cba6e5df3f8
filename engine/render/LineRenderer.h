#pragma once
// A line through two or more points (aiming lines, rails): a strip `width` world units wide,
// coloured from startColor to endColor along its length, with mitred corners. Points are in
// world units, or in the object's local space when useWorldSpace is off. Sorted with the
// sprites by sorting layer, order in layer, then larger z first.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hamroll {

class LineRenderer : public Component {
    HAMROLL_COMPONENT(LineRenderer)
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    Vector3 GetPosition(int index) const;  // (0, 0, 0) outside the list
    void SetPosition(int index, Vector3 p);  // ignored outside the list
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    void SetWidths(float start, float end) { startWidth_ = start; endWidth_ = end; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }

    const std::string& sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The points in world units (the local ones through the transform when not world space).
    std::vector<Vector2> WorldPoints() const;

    // Authored values: "points" [{x,y}...], "width", "startWidth", "endWidth", "color",
    // "endColor", "worldSpace", "sortingLayer", "order".
    void Load(JsonReader& in) override;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool useWorldSpace_ = true;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace hamroll
