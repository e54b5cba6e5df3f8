#pragma once
// The pause popup: the game stands still (time scale 0) while it is open. Continue closes it;
// options opens the in-game options over it; restart and quit ask first
// and hand over to the run controller. Restarting from here is free.
#include "engine/core/Math.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class RectTransform;

class UIPausePopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIPausePopup)
public:
    static constexpr const char* continueString = "S_INGAME_1";
    static constexpr const char* restartString = "S_INGAME_2";
    static constexpr const char* menuString = "S_INGAME_3";
    static constexpr const char* optionString = "UI_MENU_35";

    // Shows the popup unless a restart or quit is under way or a scene change runs.
    void Open();
    void Back();
    void Restart();
    void Quit();
    void Option();
    bool IsPause() const { return isPause_; }

    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    // The back key, while this popup is on top, continues the game.
    void CheckBack() override;

private:
    // The buttons from top to bottom and where the layout put them.
    static constexpr const char* kButtons[] = {"Window/Continue", "Window/Options", "Window/Restart", "Window/Quit"};
    RectTransform* ButtonRect(const char* path) const;
    void PlaceButtons(bool adventure);

    Vector2 buttonPlaces_[4] = {};
    bool isPause_ = false;
    bool isClicked_ = false;
};

}  // namespace hamroll
