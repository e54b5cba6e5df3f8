#pragma once
// The root of the whole interface, created once at start-up and kept across scene changes. It
// builds five parts from the authored templates under UI/ (title, global layer, main menu,
// in-game part, popup layer; the main menu when first asked for), each scaled to the screen by its canvas, and when the scene
// flow has entered a scene, ToggleActive shows the part that belongs to it and closes every
// popup. It also routes the save manager's messages to the popup layer.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/SceneChanger.h"

namespace hamroll {

class Canvas;
class GameUIManager;
class GlobalUIManager;
class MenuUIManager;
class PopupManager;
class TitleScreen;

class UILocalAd;

class UIManager : public Component {
    HAMROLL_COMPONENT(UIManager)
public:
    // The five part templates, in the order they are made (the main menu last, when first asked for).
    static constexpr const char* TitleTemplate = "UITitle";
    static constexpr const char* GlobalTemplate = "UIGlobal";
    static constexpr const char* MainMenuTemplate = "UIMainMenu";
    static constexpr const char* GameTemplate = "UIGame";
    static constexpr const char* PopupTemplate = "UIPopupManager";
    // Made only with the local ad service.
    static constexpr const char* LocalAdTemplate = "UILocalAd";
    // Canvas sorting orders of the parts: popups over the screens, the global layer's corner
    // button and loading indicator over the popups (the fade and transition go higher still).
    static constexpr int ScreenSortingOrder = 100;
    static constexpr int PopupSortingOrder = 500;
    static constexpr int GlobalSortingOrder = 600;

    ~UIManager() override;

    // The single instance; null before the first UIManager wakes and after it is gone.
    static UIManager* Instance();
    // Registers the interface's component types (engine toolkit and game) for templates.
    static void RegisterComponents();

    TitleScreen* Title() const;
    // The main menu, made (and switched off) the first time it is asked for.
    MenuUIManager* MainUI();
    // The main menu if it has been made, else null: for callers that only refresh what it shows
    // (it shows the record afresh whenever it is entered).
    MenuUIManager* MadeMainUI() const { return mainUI_.Get(); }
    GameUIManager* GameUI() const;
    PopupManager* Popup() const;
    GlobalUIManager* Global() const;
    // The local ad service's full-screen ad, when that service is the one installed.
    UILocalAd* LocalAd() const { return localAd_.Get(); }

    // The start passes through the title: the title screen (and its music) starts with the
    // interface. Otherwise (a run started straight into a stage or cutscene) the title waits
    // until it is first shown. Set before the object's construction ends.
    bool titleAtStart = true;
    // Width over height of the screen the layouts are made for (9 : 16).
    float targetAspect = 0.5625f;
    // Below targetAspect (a narrower screen) the layers scale by the screen width (match 0),
    // otherwise by its height (match 1).
    static float MatchFor(int screenWidth, int screenHeight, float targetAspect);
    // The parts' canvases that follow the screen's shape (asking for them all makes the menu).
    const std::vector<Ref<Canvas>>& scaleApply() {
        MainUI();
        return scaleApply_;
    }

    // Closes every popup, then: Game: in-game part on (initialised again), menu part off, title
    // off; MainMenu: the reverse, menu initialised; Title: both parts off, title on;
    // Cutscene, Logo: both parts and the title off.
    void ToggleActive(SceneChanger::SceneFlow flow);
    // The main-menu tutorial is running (popups then ignore the back key).
    bool IsMenuTutorialActive() const;
    // This frame's presses and keys belong to the interface: a popup is open, a widget took a
    // press or key, or a popup answered the back key. Screens that read input themselves
    // (placeholders) leave it alone then.
    static bool IsInputTaken();

    // A second UIManager does nothing. The first becomes Instance and builds its parts.
    void Awake() override;
    // Scales the parts again when the window changes size.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyScale();

    Ref<TitleScreen> title_;
    Ref<MenuUIManager> mainUI_;
    Ref<GameUIManager> gameUI_;
    Ref<PopupManager> popupManager_;
    Ref<GlobalUIManager> global_;
    Ref<UILocalAd> localAd_;
    std::vector<Ref<Canvas>> scaleApply_;
    unsigned seenScreenChanges_ = 0;
    bool isInstance_ = false;
    bool makingMainUI_ = false;
};

}  // namespace hamroll
