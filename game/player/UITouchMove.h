#pragma once
// Two-hand touch steering on its own: every frame, each finger on the left half of the view
// steers left and each on the right half steers right (a finger at exactly half counts as
// right); no finger sends 0. Phones only, never while paused. The split is at half of the main
// camera's viewport width in pixels, measured from the window's left edge.
//
// With a JoystickInput in Touch mode next to it, every finger would count twice per frame; the
// in-game interface places one or the other.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Player;

class UITouchMove : public Component {
    HAMROLL_COMPONENT(UITouchMove)
public:
    static void RegisterComponent();

    // The interface rectangles of the two halves, as authored (nothing reads them).
    Rect leftArea, rightArea;

    void SetPlayer(Player* player);

    // The touch check both touch paths share: one input step per finger, in list order.
    static void TouchCheck(Player& player);
    // The phone path is on and the game is not paused.
    static bool InputLive();
    // The stage's ball, else the first ball in the scene.
    static Player* StagePlayer();

    void Update() override;
    // Authored values: "leftArea", "rightArea" {x,y,width,height}.
    void Load(JsonReader& in) override;

private:
    Ref<Player> player_;
};

}  // namespace hamroll
