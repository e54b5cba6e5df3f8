#pragma once
// The world tab of the main menu and the popups where a run is configured: the world carousel
// with its normal / adventure switch, the act-select popup (three acts, the boss, the tutorial
// entry of world 1 and the ending entry of world 10) and the adventure popup, both with the item
// picker. Unlocks follow the save's map flags (stars above 0 = cleared).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/map/MapTypes.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class Button;
class CanvasGroup;
class Image;
class SaveData;
class ScrollRect;
class Text;
class UIEndingButton;

// Progress rules of the world tab, on a save record.
namespace stage_select {
// World 1 is always open, world N once the boss of world N - 1 is cleared; a world's adventure
// once its own boss is cleared.
bool WorldOpen(const SaveData& save, int world, bool adventure);
// Act 1 always; act 2, act 3 and the boss once the entry before is cleared.
bool ActOpen(const SaveData& save, int world, int stage);
// The ending entry: once the last boss is cleared.
bool EndingOpen(const SaveData& save);
// The stars of a world's four stages together (out of 12).
int WorldStars(const SaveData& save, int world);
// "-" for the no-record time, else mm:ss.
std::string BestTimeText(int seconds);
// Adventure rank: levels reached x 1000 plus three points a second under the no-record time.
int AdventureRankScore(int status, int bestSeconds);
// Whether the stage folder (for the adventure: any of the world's) holds a map to play.
bool StageHasMaps(int world, StageType stage);
// The lock line of a world card: "<previous world> Boss clear required".
std::string WorldLockText(int world, bool adventure);
}  // namespace stage_select

// The item picker: one slot per item and one for "no item". Counts from the save; a chosen
// item goes into GameData::CurrentItemIndex.
class UIItemSlot : public Component {
    HAMROLL_COMPONENT(UIItemSlot)
public:
    bool isNothing = false;
    int itemType = 0;
    std::string itemNameIndex, itemDetailIndex;

    void SetSelected(bool value);
    bool IsSelected() const;
    void ShowCount(int count);

    void Awake() override;
    // Authored values: "isNothing", "itemType", "itemNameIndex", "itemDetailIndex"; child paths
    // "selectedImage", "count" (may be absent).
    void Load(JsonReader& in) override;

private:
    std::string selectedPath_ = "Selected", countPath_ = "Count";
    Ref<GameObject> selectedImage_;
    Ref<Text> count_;
    friend class UIItemInventory;
};

class UIItemInventory : public Component {
    HAMROLL_COMPONENT(UIItemInventory)
public:
    bool IsCanSelect = true;
    int selectedIndex = -1;

    void Initialize() { selectedIndex = -1; }
    void Refresh();
    void SelectNothing();
    void Select(int index);
    const std::vector<Ref<UIItemSlot>>& Slots() const { return slots_; }
    std::string ItemNameShown() const;

    void Awake() override;
    // Authored child paths: "itemName", "itemDetail".
    void Load(JsonReader& in) override;

private:
    std::string namePath_ = "Name", detailPath_ = "Detail";
    std::vector<Ref<UIItemSlot>> slots_;
    Ref<Text> itemName_, itemDetail_;
};

class UIActSelectPopup;

class UIActSelectButton : public Component {
    HAMROLL_COMPONENT(UIActSelectButton)
public:
    StageType stageIndex = StageType::Stage1;
    bool isLock = true;
    std::function<void(StageType)> clickCallback;
    UIActSelectPopup* buttonParent = nullptr;

    void SetLock(bool value);
    void SetButtonInfo(int worldindex, StageType stageindex, int starcount, std::function<void(StageType)> callback);
    void SetSelected(bool value);
    bool IsSelected() const;
    void ActStart();

    std::string StarsShown() const;
    std::string BestTimeShown() const;
    std::string ScoreShown() const;
    std::string LockShown() const;
    std::string NameShown() const;

    void Awake() override;

private:
    Ref<CanvasGroup> LockFrame_;
    Ref<Image> iconImage_;
    Ref<Text> starText_, starCount_, highscoreText_, highscoreCounter_, scoreText_, lockText_, stageNameText_, stageThumbnailText_;
    Ref<GameObject> selectedFrame_;
    Ref<Image> frameImage_;
};

class UITutorialButton : public Component {
    HAMROLL_COMPONENT(UITutorialButton)
public:
    UIPopupBase* buttonParent = nullptr;
    void SetButtonInfo(std::function<void()> callback) { clickCallback_ = std::move(callback); }
    void SetSelected(bool value);
    bool IsSelected() const;
    void ActStart();
    void Awake() override;

private:
    Ref<GameObject> selectedFrame_;
    std::function<void()> clickCallback_;
};

class UIActSelectPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIActSelectPopup)
public:
    bool isStartEnable = false;
    bool isCutsceneButton = false;

    void Setup(int currentWorld);
    void SetNextScene(StageType stageIndex);
    void SetTutorial();
    void SetEnding();
    void StartGameScene();
    void PlayCutscene();
    void Back();

    UIActSelectButton* Act(int stage) const;
    UITutorialButton* Tutorial() const { return tutorialButton_.Get(); }
    UIEndingButton* Ending() const { return sunflowerPlanetButton_.Get(); }
    UIItemInventory* Items() const { return items_.Get(); }
    int World() const { return world_; }

    void Awake() override;
    // Authored values: "worldColors" (one "#RRGGBB" a world: the act badges' colour).
    void Load(JsonReader& in) override;

private:
    std::vector<Color> worldColors_;
    std::vector<Ref<UIActSelectButton>> buttonList_;
    Ref<UITutorialButton> tutorialButton_;
    Ref<UIEndingButton> sunflowerPlanetButton_;
    Ref<UIItemInventory> items_;
    Ref<GameObject> startButtonOff_;
    Ref<Text> stageSelectText_, worldText_;
    int world_ = 1;
};

class UIAdventureModePopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIAdventureModePopup)
public:
    void Setup(int world);
    void OnStartClick();
    void OnBackClick() { Hide(); }

    UIItemInventory* Items() const { return items_.Get(); }
    std::string RecordShown() const;
    std::string TimeShown() const;
    std::string RankShown() const;

    void Awake() override;

private:
    Ref<Text> record_, timeScore_, rankScoreText_, titleText_;
    Ref<UIItemInventory> items_;
};

class UIStageSelectElement : public Component {
    HAMROLL_COMPONENT(UIStageSelectElement)
public:
    void Setup(int worldIndex, bool isLock, bool isAdventureMode);
    void SetAvailable(bool value);
    void SetSelect(bool value);
    void SetNotMap() { isNotMap_ = true; }

    const std::string& WorldInfo() const { return worldInfo_; }
    int World() const { return worldIndex_; }
    bool IsLock() const { return isLock_; }
    bool IsNotMap() const { return isNotMap_; }
    std::string LockShown() const;

    void Awake() override;

private:
    Ref<Image> WorldImage_;
    Ref<Text> nameText_, lockText_;
    Ref<GameObject> lockGroup_;
    std::string worldInfo_;
    int worldIndex_ = 1;
    bool isLock_ = false, isNotMap_ = false;
};

class UIStageSelectButton : public Component {
    HAMROLL_COMPONENT(UIStageSelectButton)
public:
    void Setup(std::function<void()> onClick) { clickAction_ = std::move(onClick); }
    void SetLock(bool value);
    bool IsLock() const { return isLock_; }
    void OnButtonPressed();
    void Awake() override;

private:
    Ref<GameObject> LockImage_;
    bool isLock_ = false;
    std::function<void()> clickAction_;
};

class UIStageSelectPanel : public Component {
    HAMROLL_COMPONENT(UIStageSelectPanel)
public:
    enum class ModeType : int { Normal = 0, Adventure = 1 };

    void Refresh();
    void OnLeftButtonPressed();
    void OnRightButtonPressed();
    void SelectElement(int index);
    void OpenSelectedPopup();
    void OnNormalMode();
    void OnAdventureMode();
    // The menu tutorial's hooks: world 1's act popup, act 1 chosen, started.
    void OpenTutorialPopup();
    void ActiveTutorialAct();
    void StartTutorialAct();

    int currentSelectedIndex = 0;
    int selectedWorld = 1;
    ModeType currentMode = ModeType::Normal;
    int spacing = 700;

    const std::vector<Ref<UIStageSelectElement>>& Elements() const { return mapElements_; }
    UIActSelectPopup* ActSelect() const { return actSelect_.Get(); }
    UIAdventureModePopup* Adventure() const { return adventurePopup_.Get(); }
    UIStageSelectButton* SelectButton() const { return mapSelectButton_.Get(); }
    std::string ProgressShown() const;
    std::string WorldShown() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Authored values: "cardTemplate" (the world card's object description), "spacing",
    // child paths "carousel", "actSelect", "adventurePopup".
    void Load(JsonReader& in) override;

private:
    void Build();
    void UpdateSelection(int index);

    Json cardTemplate_;
    std::string carouselPath_ = "Carousel", actPath_ = "ActSelect", adventurePath_ = "Adventure";
    Ref<ScrollRect> carousel_;
    Ref<UIActSelectPopup> actSelect_;
    Ref<UIAdventureModePopup> adventurePopup_;
    Ref<UIStageSelectButton> mapSelectButton_;
    Ref<Text> mapText_, completePercentText_, discoverText_, adventureText_;
    Ref<GameObject> leftArrow_, rightArrow_;
    Ref<CanvasGroup> NormalSelected_, AdventureSelected_;
    std::vector<Ref<UIStageSelectElement>> mapElements_;
    bool built_ = false;
};

}  // namespace hamroll
