#pragma once
// The base of every widget that takes presses and focus (buttons, toggles, sliders, drop-down
// lists, scroll views). EventSystem routes input to it: a pointer (mouse or finger) pressed
// and released on it clicks it; with the focus on it, Enter, Space or the pad's A submit it and
// the arrows or d-pad go to OnMove first (a slider uses them), then move the focus.
//
// Looks: pressed (darker and a little smaller), disabled (grey and faded), and the focus ring
// while the keyboard or a gamepad is in use. The looks apply to the element and its children.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ScreenElement.h"

namespace hamroll {

class Selectable : public Component, public ScreenElement {
    HAMROLL_COMPONENT(Selectable)
public:
    ~Selectable() override;

    bool interactable = true;
    bool navigable = true;  // reached by Tab and the arrows
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
    float pressedScale = 0.95f;

    // Own flag, enabled, active, and every CanvasGroup above lets input through.
    bool IsInteractable() const;
    bool IsFocused() const;
    // Held by a pointer over it, or just submitted by a key.
    bool IsPressed() const;
    // Takes the focus (the ring shows only while keys or a pad are in use).
    void Select();

    // Enter, Space or pad A with the focus on it.
    virtual void OnSubmit() {}
    // A pointer pressed and released on it; by default the same as a submit.
    virtual void OnClick() { OnSubmit(); }
    // An arrow with the focus on it (dx, dy each -1, 0 or 1; y up). True: used here, the
    // focus stays.
    virtual bool OnMove(int /*dx*/, int /*dy*/) { return false; }
    // Pointer phases, window pixels from the bottom left.
    virtual void OnPointerDown(Vector2 /*point*/) {}
    virtual void OnDrag(Vector2 /*point*/, Vector2 /*delta*/) {}
    virtual void OnPointerUp(Vector2 /*point*/) {}
    // Takes over a drag that started on a widget inside it (scroll views).
    virtual bool TakesDrag() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void EnterScreen(ScreenPass& pass, const RectTransform& rt) override;
    void DrawScreen(const ScreenPass& pass, const RectTransform& rt) override;
    // Authored values: "interactable", "navigable", "pressedScale".
    void Load(JsonReader& in) override;

    // Frames of the pressed look after a key submit.
    void FlashPressed() { pressedFrames_ = 8; }

private:
    friend class EventSystem;
    int pressedFrames_ = 0;
};

// Keyboard and pad focus stays inside the topmost active scope (a popup, an open list). When
// a scope comes to the top the focus goes to its `defaultFocus` child (a path below it) or
// its first widget; when it leaves the top it remembers where the focus was.
class FocusScope : public Component {
    HAMROLL_COMPONENT(FocusScope)
public:
    std::string defaultFocus;
    void Load(JsonReader& in) override;

private:
    friend class EventSystem;
    Ref<Selectable> remembered_;
};

}  // namespace hamroll
