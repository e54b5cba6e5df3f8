#pragma once
// Routes input to the screen-space widgets once per frame, at the start of the frame right
// after Input has read it (a frame hook the first widget installs):
//   pointer  the left mouse button, or the first finger when touches are there: a press goes
//            to the widget under it (the topmost picture hit decides, so a popup's backdrop
//            shields what is below), drags follow it, a release on it clicks it. A drag that
//            starts on a button inside a scroll view turns into a scroll.
//   keys     Tab / Shift+Tab walk the focus in drawing order; arrows and the d-pad move it to
//            the nearest widget in that direction; Enter, Space and pad A submit it.
// Focus moves stay inside the topmost FocusScope. Keys and pad show the focus ring; a
// pointer press hides it again.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIDraw.h"

namespace hamroll {

class GameObject;
class Selectable;
class FocusScope;

class EventSystem {
public:
    static void Install();

    static Selectable* focused();
    static void SetFocus(Selectable* selectable);
    static bool focusVisible();
    static void SetFocusVisible(bool visible);

    // The topmost object with a picture that takes pointer hits at a window point, or null.
    static GameObject* Raycast(Vector2 windowPoint);
    // The widgets the focus can go to now, in drawing order.
    static std::vector<Selectable*> Navigable();
    // The nearest navigable widget from `from` in a direction (y up), or null.
    static Selectable* FindNext(const Selectable& from, int dx, int dy);
    static FocusScope* TopScope();
    // A widget took a press, click, submit or move in this frame (so screens that also read
    // Enter or the mouse leave that input alone).
    static bool inputUsedThisFrame();

    // Runs one frame of routing (the frame hook calls it).
    static void Process();

    // The focus ring's picture, drawn `outset` interface units outside a focused widget.
    struct RingLook {
        std::string sprite = "Sprites/UI/FocusRing";
        ui::Border border{40, 40, 40, 40};
        float cornerScale = 0.5f;
        float outset = 10;
        Color color{1.0f, 0.78f, 0.2f, 1};
    };
    static RingLook& ring();

private:
    friend class Selectable;
    friend class FocusScope;
    static void Add(Selectable* s);
    static void Remove(Selectable* s);
};

}  // namespace hamroll
