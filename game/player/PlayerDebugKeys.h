#pragma once
// Developer keys for the ball, live only while the debug overlay (F3) is shown:
//   F5  one point of damage (as a monster's touch)
//   F6  the kill switch: 999 damage
//   F7  switch the phone control scheme (one-hand joystick / two-hand touch), kept in the
//       option record like the options screen does
// It also adds the ball's state to the overlay. It sits on the ball's own object. F3 itself is
// read by a frame hook (InstallOverlayKey) from the frame's input like every other key, so a
// recording holds it and a replay shows the overlay in the same frames.
#include "engine/core/Object.h"

namespace hamroll {

class PlayerDebugKeys : public Component {
    HAMROLL_COMPONENT(PlayerDebugKeys)
public:

    static void RegisterComponent();
    // Registers the F3 hook with the runtime, after the input hook so it reads this frame's
    // input before any Update (idempotent).
    static void InstallOverlayKey();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Switches the control scheme in the option record and re-initialises the joystick.
    static void ToggleControlScheme();

    static constexpr int KillSwitchDamage = 999;

private:
    int overlayLine_ = -1;
};

}  // namespace hamroll
