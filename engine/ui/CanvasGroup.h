#pragma once
// Group opacity and scale for an element and everything under it (panel fades, open / close
// and pop tweens), and whether the group takes input. Alpha 0 also stops pointer hits.
#include "engine/core/Object.h"
#include "engine/render/ScreenElement.h"

namespace hamroll {

class CanvasGroup : public Component, public ScreenElement {
    HAMROLL_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    float scale = 1;            // drawn size about the element's pivot
    bool interactable = true;   // widgets below take no presses or focus when false
    bool blocksRaycasts = true;  // pointer hits land on the group's pictures

    void EnterScreen(ScreenPass& pass, const RectTransform& rt) override;
    // Authored values: "alpha", "scale", "interactable", "blocksRaycasts".
    void Load(JsonReader& in) override;

    // The group chain above (and on) `object`: whether its widgets take input, whether pointer
    // hits land on it.
    static bool AllowsInput(const GameObject& object);
    static bool AllowsRaycast(const GameObject& object);
};

// Clips what its element's children draw to the element's rectangle (scroll views, carousels).
class Mask : public Component, public ScreenElement {
    HAMROLL_COMPONENT(Mask)
public:
    void EnterScreen(ScreenPass& pass, const RectTransform& rt) override;
    // Whether a window point lies inside every mask above `object`.
    static bool Visible(const GameObject& object, Vector2 windowPoint);
};

}  // namespace hamroll
