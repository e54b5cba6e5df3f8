#pragma once
// The main-menu part of the interface root: on while the main menu is shown. It holds the
// background, the top bar, the bottom tabs, the main panels and the first-steps tutorial, and
// decides on entry which tutorial guide the player's progress calls for.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIMenuTutorial.h"

namespace hamroll {

class UIScoreCalculatorPanel;
class UIServiceBoardPopup;
class UIAdRewardPopup;

class MenuUIManager : public Component {
    HAMROLL_COMPONENT(MenuUIManager)
public:
    using Flow = MenuFlow;

    void SetActive(bool value);
    // Entering the menu flow: top-bar loop, menu music, the world tab, then the tutorial check
    // (after the "world cleared" message when a boss was just beaten for the first time).
    void StartInitialize();
    // Switches the panels and the background for a tab.
    void ControlChange(Flow flow);
    // Picks the guide for the save's tutorial progress and map clears; writes the save when
    // the progress changes. Returns the guide shown, -1 for none.
    int CheckTutorial();
    // Once act 3 of world 1 is cleared, the save remembers that a store review may be asked for
    // (the desktop game asks nobody). True when the flag was set now.
    bool CheckReviewRequest();
    void ShowOptionPopup();
    // The seeds' "+" button: the ad offer (template "UIAdRewardPopup", made on first use on the
    // popup layer).
    void ShowAdPopup();
    static constexpr const char* AdPopupTemplate = "UIAdRewardPopup";
    UIAdRewardPopup* AdPopup() const { return adPopup_.Get(); }

    UIMenuBackground* Background() const { return background_.Get(); }
    UIMenuButtons* BottomMenu() const { return menuButton_.Get(); }
    UITopMenu* TopMenu() const { return top_.Get(); }
    UIMenuPanel* Hamster() const { return hamsterPanel_.Get(); }
    UIMenuPanel* StageSelect() const { return stageSelect_.Get(); }
    UIMenuPanel* NewChara() const { return newHam_.Get(); }
    UIMenuPanel* Score() const { return score_.Get(); }
    UIScoreCalculatorPanel* ScorePanel() const { return scorePanel_.Get(); }
    UIServiceBoardPopup* ServiceBoard() const { return board_.Get(); }
    UIMenuTutorial* MenuTutorial() const { return menuTutorial_.Get(); }
    UIMenuTutorial* Tutorial() const { return menuTutorial_.Get(); }

    // Finds its parts below it; a missing tutorial is made bare so the back-key rule can ask it.
    void Awake() override;
    // The back key (Escape, pad B, Back) with no popup open asks whether to quit; late, so the
    // question is not answered by the same press.
    void LateUpdate() override;

private:
    void InstallServiceBoard();

    Ref<UIMenuBackground> background_;
    Ref<UIMenuButtons> menuButton_;
    Ref<UITopMenu> top_;
    Ref<UIMenuPanel> hamsterPanel_, stageSelect_, newHam_, score_;
    Ref<UIMenuTutorial> menuTutorial_;
    Ref<UIScoreCalculatorPanel> scorePanel_;
    Ref<UIServiceBoardPopup> board_;
    Ref<UIAdRewardPopup> adPopup_;
};

}  // namespace hamroll
