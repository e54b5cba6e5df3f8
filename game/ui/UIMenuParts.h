#pragma once
// The pieces of the main menu: the background picture, the top bar (coins, seeds, the seed
// timer, the achievements button), the bottom tabs and the panels they switch between.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;

// The main-menu tabs (and the option popup, which is no tab).
enum class MenuFlow : int { CharaSelect = 0, NewCharacter = 1, StageSelect = 2, Ranking = 3, Option = 4 };

class UIMenuBackground : public Component {
    HAMROLL_COMPONENT(UIMenuBackground)
public:
    enum class BackgroundType : int { CharacterSelect = 0, Petshop = 1, MapSelectNormal = 2, MapSelectAdventure = 3, Ranking = 4 };
    // Shows the picture of backgroundPreset at `type` (an index past the list keeps the picture).
    void SetBackground(BackgroundType type);
    BackgroundType current() const { return current_; }

    std::vector<std::string> backgroundPreset;
    // Authored values: "backgroundPreset" (sprite paths by BackgroundType), "image" (child path).
    void Load(JsonReader& in) override;

private:
    std::string imagePath_ = "Image";
    Ref<Image> image_;
    BackgroundType current_ = BackgroundType::MapSelectNormal;
};

class UITopMenu : public Component {
    HAMROLL_COMPONENT(UITopMenu)
public:
    // (Re)starts the refresh loop: now and every 0.5 s, the seed count and the timer ("MAX" at
    // the most seeds, else the seconds to the next seed as mm:ss).
    void StartCheck();
    // Coins and seeds as plain numbers.
    void Refresh();
    // The achievements button: the service's screen when signed in, else the sign-in question.
    void GetAchievement();
    // The game-services sign-in question ("S_POPUP_2" naming the service); yes signs in.
    static void AskSignIn();
    // Signs the local user in; GameData::UserName becomes the name, or "LOGIN FAILED".
    static void Login();

    std::string CoinText() const;
    std::string SeedText() const;
    std::string TimerText() const;

    void OnEnable() override;
    // Authored child paths: "coinLeftText", "seedLeftText", "seedTimerText", "seedLeftGroup",
    // "achievementButton".
    void Load(JsonReader& in) override;

private:
    void Resolve();
    void CheckSeed();
    Sequence CheckLoop();

    std::string coinPath_ = "Coin/Text", seedPath_ = "Seed/Text", timerPath_ = "Seed/Timer", groupPath_ = "Seed",
                achievementPath_ = "Achievement";
    Ref<Text> CoinLeftText_, SeedLeftText_, SeedTimerText_;
    Ref<CanvasGroup> seedLeftGroup_;
    bool resolved_ = false;
    SequenceHandle loop_;
};

class UIMenuButtonElement : public Component {
    HAMROLL_COMPONENT(UIMenuButtonElement)
public:
    MenuFlow Type() const { return flow; }
    // The label from flowText and the "new" marker from the save's flag of this tab.
    void Refresh();
    // Writes the tab's "new" flag (the file is written with the next save) and refreshes.
    void SetNew(bool value);
    bool IsNewShown() const;
    std::string Label() const;

    MenuFlow flow = MenuFlow::StageSelect;
    // Authored values: "flow" (tab name), "buttonText" and "newIcon" (child paths).
    void Load(JsonReader& in) override;

private:
    void Resolve();
    static const char* FlowText(MenuFlow flow);

    std::string textPath_ = "Text", newPath_ = "New";
    Ref<Text> buttonText_;
    Ref<GameObject> newIcon_;
    bool resolved_ = false;
};

class UIMenuButtons : public Component {
    HAMROLL_COMPONENT(UIMenuButtons)
public:
    // Ignored while a popup is open; else the click sound (when asked), the panels, the tab's
    // "new" marker cleared and the highlight moved.
    void ControlChange(MenuFlow type, bool isSound);
    void ControlChange(MenuFlow type) { ControlChange(type, true); }
    void SetNew(MenuFlow flow, bool value);
    void Refresh();
    void ChangeHamsterButtomImage(const std::string& sprite);

    UIMenuButtonElement* Element(MenuFlow flow) const;
    int menuIndex() const { return menuIndex_; }

    void Update() override;
    // Authored child paths: "highlight", "hamsterImage".
    void Load(JsonReader& in) override;

private:
    void Resolve();

    std::string highlightPath_ = "Highlight", hamsterPath_ = "CharaSelect/Icon";
    std::vector<Ref<UIMenuButtonElement>> elements_;
    Ref<RectTransform> highlight_;
    Ref<Image> HamsterImage_;
    bool resolved_ = false;
    int menuIndex_ = -1;
};

// A main panel: on while its tab is chosen. Panels that are still to come show their tab's name
// and a short "coming soon" line; the world panel's card starts world 1 act 1.
class UIMenuPanel : public Component {
    HAMROLL_COMPONENT(UIMenuPanel)
public:
    MenuFlow flow = MenuFlow::StageSelect;
    void Show(bool on) { gameObject().SetActive(on); }
    void Refresh();
    // The world card's act is chosen; StartSelected starts it (ignored during a scene change).
    void SelectAct(int act);
    int selectedAct() const { return selectedAct_; }
    void StartSelected();

    void Awake() override;
    // Authored values: "flow"; child paths "card", "start", "selectedFrame".
    void Load(JsonReader& in) override;

private:
    std::string cardPath_, startPath_, framePath_;
    Ref<GameObject> selectedFrame_;
    int selectedAct_ = 0;
};

// Asked when a game-service screen is wanted without a signed-in user: the denied sound, then
// "sign in to <service>?"; yes signs in (UITopMenu::Login).
void AskGameServicesSignIn();

const char* MenuFlowName(MenuFlow flow);
bool ParseMenuFlow(const std::string& name, MenuFlow& out);

}  // namespace hamroll
