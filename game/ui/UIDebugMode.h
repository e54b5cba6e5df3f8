#pragma once
// The developer popup (tester builds only, GameData::IsDebug): opens every map and gives
// 10000 coins. Without the flag it refuses to open and its actions do nothing. Buttons:
// "Window/AllMapOpen", "Window/Coin10000", "Window/Back".
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class UIDebugMode : public UIPopupBase {
    HAMROLL_COMPONENT(UIDebugMode)
public:
    static constexpr const char* TemplateName = "UIDebugMode";

    // Shows the popup with the flag; without it, the "ERROR" message.
    void Open();
    // Every uncleared map gets one star, the last boss stage stays open to play; refreshes the
    // stage selection.
    void AllMapOpen();
    // Coins set to 10000; refreshes the top bar.
    void Coin10000();
    void Back();

    void Awake() override;
};

}  // namespace hamroll
