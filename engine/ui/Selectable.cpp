/*
 * Keeps a widget known to the EventSystem while it is enabled and gives it its looks. Enabling
 * adds it there, and disabling or destroying it removes it; focus is not stored here but asked of
 * the EventSystem. When drawn, EnterScreen changes the tint and scale of the pass, and DrawScreen
 * adds the focus ring.
 */
#include "engine/ui/Selectable.h"

#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDraw.h"

namespace hamroll {

Selectable::~Selectable() { EventSystem::Remove(this); }

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInput(gameObject());
}

bool Selectable::IsFocused() const { return EventSystem::focused() == this; }

void Selectable::Select() { EventSystem::SetFocus(this); }

void Selectable::OnEnable() {
    EventSystem::Install();
    EventSystem::Add(this);
}

void Selectable::OnDisable() {
    pressedFrames_ = 0;
    EventSystem::Remove(this);
}

void Selectable::EnterScreen(ScreenPass& pass, const RectTransform& rt) {
    // The flash from FlashPressed runs down by one per call here, not by time, and also while the
    // widget is disabled.
    if (pressedFrames_ > 0) --pressedFrames_;
    auto tint = [&](Color t) { pass.tint = {pass.tint.r * t.r, pass.tint.g * t.g, pass.tint.b * t.b, pass.tint.a * t.a}; };
    // Disabled is tested first, so a widget disabled while held does not shrink.
    if (!IsInteractable()) {
        tint(disabledTint);
    } else if (IsPressed()) {
        tint(pressedTint);
        pass.ScaleAbout(rt.ScreenRect().center(), pressedScale);
    }
}

void Selectable::DrawScreen(const ScreenPass& pass, const RectTransform& rt) {
    if (!IsFocused() || !EventSystem::focusVisible()) return;
    const EventSystem::RingLook& ring = EventSystem::ring();
    Canvas* canvas = rt.canvas();
    float units = canvas ? canvas->scaleFactor() : 1.0f;
    Rect r = rt.ScreenRect();
    float grow = ring.outset * units;
    // An outset of 4 at scale 2 moves each side out by 8 pixels, so the width gains 16.
    r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    // The ring keeps its own colour whatever look the widget is in.
    ScreenPass plain = pass;
    plain.tint = Color::White();
    static TextureSlot slot;
    ui::DrawSliced(plain, slot, ring.sprite, pass.Map(r), ring.border, ring.cornerScale * units * pass.scale(), ring.color,
                   false);
}

void Selectable::Load(JsonReader& in) {
    in.Read("interactable", interactable);
    in.Read("navigable", navigable);
    in.Read("pressedScale", pressedScale);
}

void FocusScope::Load(JsonReader& in) { in.Read("defaultFocus", defaultFocus); }

}  // namespace hamroll
