/*
 * Runs the world carousel of the menu and the popups opened from it, up to the scene change that
 * starts a run or a cutscene. The panel builds one card per world, and the centred card decides
 * which world the act popup or the adventure popup is set up for. The popups write the choice
 * (world, stage, tutorial flag, item) into GameData and read progress from SaveData, and the start
 * methods check that state before they leave the menu. A popup's Setup has to run on each opening,
 * because it resets the previous choice. World numbers start at 1, while card positions and the
 * stored last world start at 0.
 */
#include "game/ui/UIStageSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SlicedImage.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/MathExtension.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIEndingButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIParts.h"

namespace hamroll {

using MapFlag = SaveDataParameter::MapFlag;

namespace {
// Both totals are just the right-hand side of the progress labels. They aren't derived from
// Constant::TotalStageInWorld, so a change to the number of stages has to be carried over here by
// hand.
constexpr int kAdventureLevels = 21;
constexpr int kStarsPerWorld = 12;
constexpr Color kStarOn{1.0f, 0.79f, 0.24f, 1.0f};
constexpr Color kStarOff{0.0f, 0.0f, 0.0f, 0.25f};

// An optional part: null without a log line.
template <class T> T* Optional(const Component& self, const char* path) {
    // Gives null both when the child path doesn't exist and when the child lacks the component, so
    // callers test the result and a layout may leave the part out.
    Transform* t = self.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
GameObject* OptionalObject(const Component& self, const char* path) {
    Transform* t = self.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}
// A label missing from the layout reads as an empty string, so the ...Shown() getters work without
// the part.
std::string TextOf(const Ref<Text>& text) { return text ? text->text() : std::string(); }
// One stored number serves two purposes: it is the star count of the stage, and a value above 0
// means the stage is cleared. The unlock rules and WorldStars both rely on this.
int Flag(const SaveData& save, int world, int stage) {
    return save.GetMapClear(GameData::GetMapFlag(world, stage));
}
void Sound(SoundLibrary::SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, se);
}
SaveData* Save() {
    GameData* d = GameData::Instance();
    return d ? d->Save() : nullptr;
}
const MapSelectResourceLibrary* Worlds() {
    GameData* d = GameData::Instance();
    return d ? d->MapResourceLibrary : nullptr;
}
std::string WorldName(int world) {
    const MapSelectResourceLibrary* w = Worlds();
    // Without a resource library, or with an empty name in it, the string key is built from the
    // number: world 3 looks up "S_WORLD_NAME_3".
    std::string key = w ? w->GetWorldNameString(static_cast<WorldType>(world)) : "";
    return StringLoader::GetString(key.empty() ? "S_WORLD_NAME_" + std::to_string(world) : key);
}
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
// Without a popup manager the message is dropped silently; callers still refuse the action.
void Tell(const std::string& key) {
    if (PopupManager* p = Popups()) p->ShowDefaultPopup(StringLoader::GetString(key), StringLoader::GetString("UI_MENU_19"));
}
bool SceneChanging() {
    SceneChanger* c = SceneChanger::Instance();
    // A missing SceneChanger counts as a change in progress. Callers that return on true may
    // therefore use SceneChanger::Instance() afterwards without a null check.
    return !c || c->IsDuringMoveScene();
}
// A chosen item the save holds none of stops the start with the pet-shop hint.
bool ItemMissing() {
    // A negative index means that no item was chosen, which never blocks the start. With an index
    // of 2 and a count of 0 the result is true.
    GameData* d = GameData::Instance();
    SaveData* s = Save();
    return d && s && d->CurrentItemIndex >= 0 && s->GetItemCount(d->CurrentItemIndex) <= 0;
}
// No map to play (worlds still being built): the player is told, nothing starts.
bool RefuseWithoutMaps(int world, StageType stage) {
    // The result is true when the start is refused, so callers return on true. That holds even if
    // no popup manager exists to show the message.
    if (stage_select::StageHasMaps(world, stage)) return false;
    if (PopupManager* p = Popups())
        p->ShowDefaultPopup(WorldName(world) + "\n" + StringLoader::GetString("S_UI_COMING_SOON"), StringLoader::GetString("UI_MENU_19"));
    return true;
}
void StopMusic() {
    if (SoundManager* s = SoundManager::Instance()) s->StopBGM(true);
}
void RefreshTopMenu() {
    if (UIManager* ui = UIManager::Instance())
        if (MenuUIManager* m = ui->MainUI())
            if (UITopMenu* t = m->TopMenu()) t->Refresh();
}
}  // namespace

// --- rules -------------------------------------------------------------------------------------

namespace stage_select {
// Adventure mode needs the boss of the same world beaten, normal mode the boss of the world
// before. With only world 1's boss beaten, worlds 1 and 2 are open in normal mode, but just world
// 1 in adventure mode. WorldLockText has to follow the same rule.
bool WorldOpen(const SaveData& save, int world, bool adventure) {
    if (adventure) return Flag(save, world, static_cast<int>(StageType::Boss)) > 0;
    return world <= 1 || Flag(save, world - 1, static_cast<int>(StageType::Boss)) > 0;
}
// Acts open in a chain: the first is free, and each later one needs a value above 0 for the stage
// number just below it. Act 3 opens once act 2 has at least one star.
bool ActOpen(const SaveData& save, int world, int stage) { return stage <= 1 || Flag(save, world, stage - 1) > 0; }
bool EndingOpen(const SaveData& save) { return save.GetMapClear(MapFlag::STAGE10BOSS) > 0; }
// Adds up the stored values of stages 1 to TotalStageInWorld. An uncleared stage adds its 0, so no
// separate check is needed.
int WorldStars(const SaveData& save, int world) {
    int sum = 0;
    for (int k = 1; k <= Constant::TotalStageInWorld; ++k) sum += Flag(save, world, k);
    return sum;
}
// MaxElapsedTime stands for "no record yet", so that value and larger ones show a dash instead of
// a time.
std::string BestTimeText(int seconds) {
    return seconds >= Constant::MaxElapsedTime ? "-" : MathExtension::SecondsToMinute(seconds);
}
int AdventureRankScore(int status, int bestSeconds) { return AchievementCheckManager::AdventureScore(status, bestSeconds); }
bool StageHasMaps(int world, StageType stage) {
    // Adventure has no folder of its own here: its maps come from the folders of stages 1, 2, 3
    // and 5. One non-empty folder among them is enough for the answer to be true.
    std::vector<int> stages{static_cast<int>(stage)};
    if (stage == StageType::Adventure) stages = {1, 2, 3, 5};
    return std::any_of(stages.begin(), stages.end(),
                       [&](int s) { return !Resources::ListFolder(MapLibrary::StageFolder(world, s)).empty(); });
}
std::string WorldLockText(int world, bool adventure) {
    // Names the world whose boss must be beaten, matching WorldOpen. For world 4 that is world 4
    // itself in adventure mode and world 3 in normal mode.
    int boss = adventure ? world : world - 1;
    return WorldName(boss) + " " + StringLoader::GetString("UI_MENU_16") + "\n" + StringLoader::GetString("UI_MENU_05");
}
}  // namespace stage_select

// --- item picker -------------------------------------------------------------------------------

void UIItemSlot::Load(JsonReader& in) {
    // The two paths are only stored here and resolved to children in Awake, so Load has to run
    // first.
    in.Read("isNothing", isNothing);
    in.Read("itemType", itemType);
    in.Read("itemNameIndex", itemNameIndex);
    in.Read("itemDetailIndex", itemDetailIndex);
    in.Read("selectedImage", selectedPath_);
    in.Read("count", countPath_);
}
void UIItemSlot::Awake() {
    selectedImage_ = OptionalObject(*this, selectedPath_.c_str());
    count_ = Optional<Text>(*this, countPath_.c_str());
}
void UIItemSlot::SetSelected(bool value) {
    if (GameObject* g = selectedImage_.Get()) g->SetActive(value);
}
bool UIItemSlot::IsSelected() const { return selectedImage_ && selectedImage_->activeSelf(); }
void UIItemSlot::ShowCount(int value) { SetText(count_, std::to_string(value)); }

void UIItemInventory::Load(JsonReader& in) {
    in.Read("itemName", namePath_);
    in.Read("itemDetail", detailPath_);
}
void UIItemInventory::Awake() {
    itemName_ = Optional<Text>(*this, namePath_.c_str());
    itemDetail_ = Optional<Text>(*this, detailPath_.c_str());
    // The slots are collected once, and each button's handler is bound to the slot's itemType as
    // it is now. Changing itemType later would not change what a click selects.
    for (UIItemSlot* s : gameObject().GetComponentsInChildren<UIItemSlot>(true)) {
        slots_.emplace_back(s);
        if (auto* b = s->GetComponent<Button>()) {
            if (s->isNothing) b->onClick = [this] { SelectNothing(); };
            else b->onClick = [this, type = s->itemType] { Select(type); };
        }
    }
    Initialize();
}
// Rewrites the owned counts, then drops the current choice through SelectNothing. That last step
// does nothing while IsCanSelect is false, so the popups set the flag to true before they call
// this.
void UIItemInventory::Refresh() {
    SaveData* save = Save();
    for (auto& s : slots_)
        if (s && !s->isNothing && save) s->ShowCount(save->GetItemCount(s->itemType));
    SelectNothing();
}
void UIItemInventory::SelectNothing() {
    // The start methods clear IsCanSelect once a run is certain, so a late click can't change the
    // item the run begins with.
    if (!IsCanSelect) return;
    for (auto& s : slots_)
        if (s) s->SetSelected(s->isNothing);
    // -1 is the "no item" value that ItemMissing lets through. It is kept both in GameData, for
    // the run, and in selectedIndex, for the toggle in Select.
    if (GameData* d = GameData::Instance()) d->CurrentItemIndex = -1;
    SetText(itemName_, "NO ITEM");
    SetText(itemDetail_, StringLoader::GetString("S_ITEM_DESC_04"));
    selectedIndex = -1;
}
void UIItemInventory::Select(int index) {
    if (!IsCanSelect) return;
    // The index is an itemType, not a position in slots_. A second click on the chosen item takes
    // the choice back: clicking type 2 twice ends with -1.
    if (index == selectedIndex) {
        SelectNothing();
        return;
    }
    selectedIndex = index;
    Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
    for (auto& s : slots_) {
        if (!s) continue;
        // The "nothing" slot is excluded explicitly, since its itemType could equal the index and
        // would then light up together with the real item.
        bool chosen = !s->isNothing && s->itemType == index;
        s->SetSelected(chosen);
        if (!chosen) continue;
        if (GameData* d = GameData::Instance()) d->CurrentItemIndex = s->itemType;
        SetText(itemName_, StringLoader::GetString(s->itemNameIndex));
        SetText(itemDetail_, StringLoader::GetString(s->itemDetailIndex));
    }
}
std::string UIItemInventory::ItemNameShown() const { return TextOf(itemName_); }

// --- act buttons -------------------------------------------------------------------------------

void UIActSelectButton::Awake() {
    LockFrame_ = Optional<CanvasGroup>(*this, "Lock");
    lockText_ = Optional<Text>(*this, "Lock/Text");
    iconImage_ = Optional<Image>(*this, "Icon");
    starText_ = Optional<Text>(*this, "StarLabel");
    starCount_ = Optional<Text>(*this, "StarCount");
    highscoreText_ = Optional<Text>(*this, "TimeLabel");
    highscoreCounter_ = Optional<Text>(*this, "Time");
    scoreText_ = Optional<Text>(*this, "Score");
    stageNameText_ = Optional<Text>(*this, "Name");
    stageThumbnailText_ = Optional<Text>(*this, "Thumbnail/Text");
    selectedFrame_ = OptionalObject(*this, "Selected");
    SetText(starText_, StringLoader::GetString("UI_MENU_14"));
    SetText(highscoreText_, StringLoader::GetString("UI_MENU_15"));
    if (auto* b = GetComponent<Button>()) b->onClick = [this] { ActStart(); };
    // The act popup also assigns itself as buttonParent in its own Awake. The lookup only fills a
    // gap, so it doesn't matter which of the two wakes first.
    if (!buttonParent) buttonParent = GetComponentInParent<UIActSelectPopup>();
}
// The overlay is hidden through its alpha and stays active. The click is refused by isLock in
// ActStart, not by the overlay.
void UIActSelectButton::SetLock(bool value) {
    isLock = value;
    if (CanvasGroup* g = LockFrame_.Get()) g->alpha = value ? 1.0f : 0.0f;
}
// Fills the whole button for one act and stores the callback that ActStart calls. The lock is set
// separately, but the lock text is written here in advance, so SetLock only has to switch the
// overlay.
void UIActSelectButton::SetButtonInfo(int world, StageType stage, int stars, std::function<void(StageType)> callback) {
    stageIndex = stage;
    clickCallback = std::move(callback);
    const int s = static_cast<int>(stage);
    // Stars light up from the left: with 2 stars, Star1 and Star2 are gold and Star3 is dim. Star
    // images missing from the layout are skipped.
    for (int i = 1; i <= 3; ++i)
        if (Image* star = Optional<Image>(*this, ("Stars/Star" + std::to_string(i)).c_str())) star->SetColor(i <= stars ? kStarOn : kStarOff);
    SetText(starCount_, std::to_string(stars) + " / 3");
    if (const MapSelectResourceLibrary* w = Worlds())
        if (Image* icon = iconImage_.Get()) icon->SetSprite(w->GetWorldIconImage(static_cast<WorldType>(world)));
    SetText(stageThumbnailText_, stage == StageType::Boss        ? "BOSS"
                                : stage == StageType::Adventure ? "EXTRA"
                                                                : std::to_string(world) + "-" + std::to_string(s));
    std::string suffix = stage == StageType::Boss        ? StringLoader::GetString("UI_MENU_16")
                         : stage == StageType::Adventure ? StringLoader::GetString("UI_MENU_17")
                                                         : std::to_string(s);
    SetText(stageNameText_, WorldName(world) + " " + suffix);
    // Names the act that has to be cleared first, the one ActOpen checks: the button for 2-3 shows
    // "2-2". The adventure type has a text of its own.
    SetText(lockText_, stage == StageType::Adventure
                          ? StringLoader::GetString("UI_MENU_18")
                          : std::to_string(world) + "-" + std::to_string(s - 1) + " " + StringLoader::GetString("UI_MENU_05"));
    SaveData* save = Save();
    // Without a save the time falls back to MaxElapsedTime, which BestTimeText turns into a dash.
    SetText(highscoreCounter_, stage_select::BestTimeText(save ? save->GetMapTime(GameData::GetMapFlag(world, s)) : Constant::MaxElapsedTime));
    if (AchievementCheckManager* a = AchievementCheckManager::Instance())
        SetText(scoreText_, std::to_string(a->CalculateDiscoverScore(world, s)) + "pt");
}
void UIActSelectButton::SetSelected(bool value) {
    if (GameObject* f = selectedFrame_.Get()) f->SetActive(value);
}
bool UIActSelectButton::IsSelected() const { return selectedFrame_ && selectedFrame_->activeSelf(); }
void UIActSelectButton::ActStart() {
    // Clicks count only while the owning popup is the top one, so a message shown above it keeps
    // the acts from reacting underneath.
    if (SceneChanging() || isLock || !buttonParent || !buttonParent->IsTop()) return;
    Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
    // A click only picks the act, through the callback to SetNextScene. The run itself begins with
    // the popup's Start button.
    if (clickCallback) clickCallback(stageIndex);
}
std::string UIActSelectButton::StarsShown() const { return TextOf(starCount_); }
std::string UIActSelectButton::BestTimeShown() const { return TextOf(highscoreCounter_); }
std::string UIActSelectButton::ScoreShown() const { return TextOf(scoreText_); }
// The lock text is filled in for open acts too, so isLock decides whether it is reported.
std::string UIActSelectButton::LockShown() const { return isLock ? TextOf(lockText_) : std::string(); }
std::string UIActSelectButton::NameShown() const { return TextOf(stageNameText_); }

// Works like an act button but has no lock, so its click handler checks just the scene change and
// the owning popup.
void UITutorialButton::Awake() {
    selectedFrame_ = OptionalObject(*this, "Selected");
    if (Text* t = Optional<Text>(*this, "Thumbnail/Text")) t->SetText("T");
    if (Text* t = Optional<Text>(*this, "Name")) t->SetText(StringLoader::GetString("UI_MENU_22"));
    if (auto* b = GetComponent<Button>()) b->onClick = [this] { ActStart(); };
    if (!buttonParent) buttonParent = GetComponentInParent<UIPopupBase>();
}
void UITutorialButton::SetSelected(bool value) {
    if (GameObject* f = selectedFrame_.Get()) f->SetActive(value);
}
bool UITutorialButton::IsSelected() const { return selectedFrame_ && selectedFrame_->activeSelf(); }
void UITutorialButton::ActStart() {
    if (SceneChanging() || !buttonParent || !buttonParent->IsTop()) return;
    Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (clickCallback_) clickCallback_();
}

// --- act popup ---------------------------------------------------------------------------------

void UIActSelectPopup::Load(JsonReader& in) {
    UIPopupBase::Load(in);
    std::vector<std::string> colors;
    // Without this list the thumbnails keep the colour from their layout, because Setup tints only
    // worlds that have an entry.
    if (!in.Read("worldColors", colors)) return;
    for (const std::string& hex : colors) {
        Color c = Color::White();
        // A bad entry is logged but still added. Leaving it out would shift the later colours to
        // the wrong world, as entry 0 belongs to world 1, entry 1 to world 2 and so on.
        if (!Color::FromHex(hex.c_str(), c)) Log::Error("ui: act popup: bad world colour \"", hex, "\"");
        worldColors_.push_back(c);
    }
}

void UIActSelectPopup::Awake() {
    for (UIActSelectButton* b : gameObject().GetComponentsInChildren<UIActSelectButton>(true)) {
        b->buttonParent = this;
        buttonList_.emplace_back(b);
    }
    tutorialButton_ = gameObject().GetComponentInChildren<UITutorialButton>(true);
    sunflowerPlanetButton_ = gameObject().GetComponentInChildren<UIEndingButton>(true);
    items_ = gameObject().GetComponentInChildren<UIItemInventory>(true);
    startButtonOff_ = OptionalObject(*this, "Window/Start/Off");
    stageSelectText_ = Optional<Text>(*this, "Window/Title");
    worldText_ = Optional<Text>(*this, "Window/World");
    if (auto* b = Optional<Button>(*this, "Window/Start")) b->onClick = [this] { StartGameScene(); };
    if (auto* b = Optional<Button>(*this, "Window/Back")) b->onClick = [this] { Back(); };
    if (auto* b = Optional<Button>(*this, "Window/Movie")) b->onClick = [this] { PlayCutscene(); };
}
// Looks for the button whose assigned stage matches and otherwise falls back to the position in
// the list, where stage 1 is the first button. A number outside the list gives null.
UIActSelectButton* UIActSelectPopup::Act(int stage) const {
    for (const auto& b : buttonList_)
        if (b && static_cast<int>(b->stageIndex) == stage) return b.Get();
    return stage >= 1 && stage <= static_cast<int>(buttonList_.size()) ? buttonList_[stage - 1].Get() : nullptr;
}
// Prepares the popup for one world and clears what was picked at the last opening. Without
// GameData or a save it stops after storing the world number, and the widgets stay as they were.
void UIActSelectPopup::Setup(int currentWorld) {
    world_ = currentWorld;
    GameData* data = GameData::Instance();
    SaveData* save = Save();
    if (!data || !save) return;
    SetText(stageSelectText_, StringLoader::GetString("UI_MENU_04"));
    SetText(worldText_, WorldName(currentWorld));
    data->CurrentItemIndex = -1;
    if (UIEndingButton* e = sunflowerPlanetButton_.Get()) {
        // The ending button belongs to the last world and the tutorial button to world 1; in other
        // worlds they are hidden. The ending also stays locked until EndingOpen is true.
        e->gameObject().SetActive(currentWorld == Constant::TotalWorld);
        e->SetSelected(false);
        e->SetLock(!stage_select::EndingOpen(*save));
        e->SetButtonInfo([this] { SetEnding(); });
    }
    if (UITutorialButton* t = tutorialButton_.Get()) {
        t->gameObject().SetActive(currentWorld == 1);
        t->SetSelected(false);
        t->SetButtonInfo([this] { SetTutorial(); });
    }
    // Nothing is picked yet, so Start is disabled and its "off" look is shown until SetNextScene
    // runs.
    isStartEnable = false;
    isCutsceneButton = false;
    if (GameObject* off = startButtonOff_.Get()) off->SetActive(true);
    // CurrentWorld has to be written before the time limit is read, because the lookup below uses
    // it.
    data->CurrentWorld = static_cast<WorldType>(currentWorld);
    if (const MapSelectResourceLibrary* w = Worlds()) data->CurrentActTimeLimit = w->GetStarBonusTime(data->CurrentWorld);
    // The order of the buttons in the layout decides their act: the first one found becomes stage
    // 1, the second stage 2. Moving them in the layout changes what they start.
    for (int k = 1; k <= static_cast<int>(buttonList_.size()); ++k) {
        UIActSelectButton* b = buttonList_[k - 1].Get();
        if (!b) continue;
        b->SetSelected(false);
        b->SetButtonInfo(currentWorld, static_cast<StageType>(k), Flag(*save, currentWorld, k), [this](StageType s) { SetNextScene(s); });
        b->SetLock(!stage_select::ActOpen(*save, currentWorld, k));
        // Worlds beyond the end of the colour list keep the thumbnail colour they have.
        if (currentWorld >= 1 && currentWorld <= static_cast<int>(worldColors_.size()))
            if (auto* badge = Optional<SlicedImage>(*b, "Thumbnail")) badge->color = worldColors_[currentWorld - 1];
    }
    if (UIItemInventory* i = items_.Get()) {
        // A previous start may have left the picker frozen. It has to be released before Refresh,
        // or the old choice would stay.
        i->IsCanSelect = true;
        i->Initialize();
        i->Refresh();
    }
}
// The common path for each pick: it stores the stage, moves the selection frame and enables Start.
// It first clears the tutorial and cutscene flags, so an earlier pick of those buttons can't carry
// over.
void UIActSelectPopup::SetNextScene(StageType stage) {
    GameData* data = GameData::Instance();
    if (!data) return;
    isCutsceneButton = false;
    data->IsTutorial = false;
    data->CurrentStage = stage;
    for (auto& b : buttonList_)
        if (b) b->SetSelected(b->stageIndex == stage);
    if (UITutorialButton* t = tutorialButton_.Get()) t->SetSelected(false);
    if (UIEndingButton* e = sunflowerPlanetButton_.Get()) e->SetSelected(false);
    isStartEnable = true;
    if (GameObject* off = startButtonOff_.Get()) off->SetActive(false);
}
void UIActSelectPopup::SetTutorial() {
    // SetNextScene marks the act 1 button and clears IsTutorial, so both have to be corrected
    // after the call. Setting the flag first would lose it.
    SetNextScene(StageType::Stage1);
    for (auto& b : buttonList_)
        if (b) b->SetSelected(false);
    if (GameData* data = GameData::Instance()) data->IsTutorial = true;
    if (UITutorialButton* t = tutorialButton_.Get()) t->SetSelected(true);
}
void UIActSelectPopup::SetEnding() {
    // As with the tutorial, isCutsceneButton is set after SetNextScene, which resets it.
    // StartGameScene then takes the ending branch and skips the map check.
    SetNextScene(StageType::Cutscene);
    for (auto& b : buttonList_)
        if (b) b->SetSelected(false);
    isCutsceneButton = true;
    if (UIEndingButton* e = sunflowerPlanetButton_.Get()) e->SetSelected(true);
}
void UIActSelectPopup::StartGameScene() {
    GameData* data = GameData::Instance();
    SaveData* save = Save();
    // The refusals come before the first side effect, so a refused start leaves the music, the
    // save and the item picker as they were.
    if (!isStartEnable || SceneChanging() || !data || !save) return;
    if (ItemMissing()) {
        Tell("S_POPUP_5");
        return;
    }
    const int world = static_cast<int>(data->CurrentWorld);
    // The ending is a cutscene and needs no maps, so only real stages are checked.
    if (!isCutsceneButton && RefuseWithoutMaps(world, data->CurrentStage)) return;
    if (UIItemInventory* i = items_.Get()) i->IsCanSelect = false;
    RefreshTopMenu();
    StopMusic();
    Sound(SoundLibrary::SE::MENU_BUTTON_OK);
    // The save is written before the scene changes. The changer fetched next can't be null, since
    // SceneChanging would have returned true above.
    save->Save();
    SceneChanger* changer = SceneChanger::Instance();
    if (isCutsceneButton) {
        // The ending always uses cutscene 11 and doesn't continue into a level. The other
        // cutscenes started here are numbered by their world.
        data->IsGoToNextLevelAfterCutscene = false;
        data->IsCutsceneSkippable = true;
        data->CurrentCutsceneIndex = 11;
        changer->MoveScene(SceneChanger::SceneFlow::Cutscene);
    } else if (data->CurrentStage == StageType::Stage1 && !save->GetCutsceneView(world)) {
        // The first act of a world whose cutscene hasn't been seen goes through that cutscene,
        // with the flag set to continue into the level. The tutorial also stores Stage1, so it
        // takes this route too while world 1's cutscene is unseen.
        data->IsGoToNextLevelAfterCutscene = true;
        data->IsCutsceneSkippable = true;
        data->CurrentCutsceneIndex = world;
        changer->MoveScene(SceneChanger::SceneFlow::Cutscene);
    } else {
        changer->MoveScene(SceneChanger::SceneFlow::Game);
    }
}
// Replays the current world's cutscene on its own. The next-level flag must be false here, because
// StartGameScene may have left it true. No act has to be picked for this.
void UIActSelectPopup::PlayCutscene() {
    GameData* data = GameData::Instance();
    if (SceneChanging() || !data) return;
    data->IsCutsceneSkippable = true;
    StopMusic();
    data->IsGoToNextLevelAfterCutscene = false;
    data->CurrentCutsceneIndex = static_cast<int>(data->CurrentWorld);
    SceneChanger::Instance()->MoveScene(SceneChanger::SceneFlow::Cutscene);
}
void UIActSelectPopup::Back() {
    Hide();
    Sound(SoundLibrary::SE::MENU_BUTTON_CANCEL);
}

// --- adventure popup ---------------------------------------------------------------------------

void UIAdventureModePopup::Awake() {
    record_ = Optional<Text>(*this, "Window/Record");
    timeScore_ = Optional<Text>(*this, "Window/Time");
    rankScoreText_ = Optional<Text>(*this, "Window/Score");
    titleText_ = Optional<Text>(*this, "Window/World");
    items_ = gameObject().GetComponentInChildren<UIItemInventory>(true);
    if (auto* b = Optional<Button>(*this, "Window/Start")) b->onClick = [this] { OnStartClick(); };
    if (auto* b = Optional<Button>(*this, "Window/Back")) b->onClick = [this] { OnBackClick(); };
}
// Shows the world's adventure record and makes adventure the current stage. The world has to be
// stored here, as OnStartClick reads it back from GameData.
void UIAdventureModePopup::Setup(int world) {
    GameData* data = GameData::Instance();
    SaveData* save = Save();
    if (!data || !save) return;
    // Must come before the Refresh below, which can't clear the old choice while the picker is
    // frozen.
    if (UIItemInventory* i = items_.Get()) i->IsCanSelect = true;
    data->CurrentItemIndex = -1;
    data->CurrentWorld = static_cast<WorldType>(world);
    data->CurrentStage = StageType::Adventure;
    const int best = save->GetAdventureTime(world);
    const int status = save->GetAdventureStatus(world);
    SetText(titleText_, WorldName(world) + " " + StringLoader::GetString("UI_MENU_27"));
    // The same best time feeds both this label and the rank score, but only the label turns a
    // missing record into a dash.
    SetText(timeScore_, stage_select::BestTimeText(best));
    SetText(record_, std::to_string(status) + " / " + std::to_string(kAdventureLevels));
    if (UIItemInventory* i = items_.Get()) i->Refresh();
    SetText(rankScoreText_, std::to_string(stage_select::AdventureRankScore(status, best)));
}
void UIAdventureModePopup::OnStartClick() {
    GameData* data = GameData::Instance();
    SaveData* save = Save();
    if (SceneChanging() || !data || !save) return;
    if (!data->IsTutorial && save->GetSeed() < Constant::AdventureModeSeed) {
        Tell("S_POPUP_4");
        return;
    }
    if (ItemMissing()) {
        Tell("S_POPUP_5");
        return;
    }
    if (RefuseWithoutMaps(static_cast<int>(data->CurrentWorld), StageType::Adventure)) return;
    // The seeds are taken after the refusals for the item and the maps, so a start refused for
    // those costs nothing. The lower count reaches the save file through the Save call further
    // down.
    save->SetSeed(Constant::AdventureModeSeed, SaveData::Operation::Sub);
    // The achievement counter grows by the amount just spent, and it has to do so before the check
    // below for this start to count.
    save->SetAchievementCount(SaveDataParameter::AchievementParameter::SEED, Constant::AdventureModeSeed, SaveData::Operation::Add);
    CheckAchievement(17);
    if (UIItemInventory* i = items_.Get()) i->IsCanSelect = false;
    RefreshTopMenu();
    save->Save();
    SceneChanger::Instance()->MoveScene(SceneChanger::SceneFlow::Game);
}
std::string UIAdventureModePopup::RecordShown() const { return TextOf(record_); }
std::string UIAdventureModePopup::TimeShown() const { return TextOf(timeScore_); }
std::string UIAdventureModePopup::RankShown() const { return TextOf(rankScoreText_); }

// --- world cards and the select button ---------------------------------------------------------

void UIStageSelectElement::Awake() {
    WorldImage_ = Optional<Image>(*this, "Image");
    nameText_ = Optional<Text>(*this, "Name");
    lockText_ = Optional<Text>(*this, "Lock/Text");
    lockGroup_ = OptionalObject(*this, "Lock");
}
// Fills a card for one world. It runs again on each Refresh, since the picture and the lock rule
// differ between normal and adventure mode.
void UIStageSelectElement::Setup(int world, bool locked, bool adventure) {
    worldIndex_ = world;
    const MapSelectResourceLibrary* w = Worlds();
    std::string picture = w ? (adventure ? w->GetWorldAdventureImage(static_cast<WorldType>(world))
                                         : w->GetWorldImage(static_cast<WorldType>(world)))
                            : "";
    // Without a picture the card is marked as having no map and the rest is skipped.
    // UpdateSelection then keeps the select button locked while this card is centred.
    if (picture.empty() || !WorldImage_) {
        SetNotMap();
        return;
    }
    WorldImage_->SetSprite(picture);
    worldInfo_ = WorldName(world);
    SetText(nameText_, worldInfo_);
    SetText(lockText_, locked ? stage_select::WorldLockText(world, adventure) : "");
    // Comes after the sprite is set and resets the tint to white or to the locked look. The grey
    // of unselected cards is therefore lost until SetSelect runs again.
    SetAvailable(!locked);
}
void UIStageSelectElement::SetAvailable(bool value) {
    isLock_ = !value;
    // A locked world appears as a black silhouette at half opacity, so its picture is hidden but
    // its shape remains.
    if (Image* i = WorldImage_.Get()) i->SetColor(value ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0.5f});
    if (GameObject* g = lockGroup_.Get()) g->SetActive(!value);
}
void UIStageSelectElement::SetSelect(bool value) {
    // Locked cards and cards without a map keep their own look. Without this check, selecting one
    // would paint the silhouette white and reveal the picture.
    if (isLock_ || isNotMap_) return;
    if (Image* i = WorldImage_.Get()) i->SetColor(value ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
}
std::string UIStageSelectElement::LockShown() const { return isLock_ ? TextOf(lockText_) : std::string(); }

void UIStageSelectButton::Awake() {
    LockImage_ = OptionalObject(*this, "Lock");
    if (auto* b = GetComponent<Button>()) b->onClick = [this] { OnButtonPressed(); };
}
void UIStageSelectButton::SetLock(bool value) {
    isLock_ = value;
    if (GameObject* g = LockImage_.Get()) g->SetActive(value);
}
void UIStageSelectButton::OnButtonPressed() {
    // A press on the locked button is ignored without a sound or a message; the reason is written
    // on the card.
    if (isLock_) return;
    Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (clickAction_) clickAction_();
}

// --- the panel ---------------------------------------------------------------------------------

void UIStageSelectPanel::Load(JsonReader& in) {
    // The card description is copied, because Build needs it after loading is over.
    if (const Json* t = in.Get("cardTemplate")) cardTemplate_ = *t;
    in.Read("spacing", spacing);
    in.Read("carousel", carouselPath_);
    in.Read("actSelect", actPath_);
    in.Read("adventurePopup", adventurePath_);
}
void UIStageSelectPanel::Awake() {
    carousel_ = ui::FindPart<ScrollRect>(*this, carouselPath_);
    mapSelectButton_ = gameObject().GetComponentInChildren<UIStageSelectButton>(true);
    mapText_ = Optional<Text>(*this, "WorldName");
    completePercentText_ = Optional<Text>(*this, "Progress");
    discoverText_ = Optional<Text>(*this, "Mode/Normal/Text");
    adventureText_ = Optional<Text>(*this, "Mode/Adventure/Text");
    NormalSelected_ = Optional<CanvasGroup>(*this, "Mode/Normal/Selected");
    AdventureSelected_ = Optional<CanvasGroup>(*this, "Mode/Adventure/Selected");
    leftArrow_ = OptionalObject(*this, "Left");
    rightArrow_ = OptionalObject(*this, "Right");
    if (auto* b = Optional<Button>(*this, "Left")) b->onClick = [this] { OnLeftButtonPressed(); };
    if (auto* b = Optional<Button>(*this, "Right")) b->onClick = [this] { OnRightButtonPressed(); };
    // The click sound sits in the handler and not in OnNormalMode, so OpenTutorialPopup can switch
    // the mode silently.
    if (auto* b = Optional<Button>(*this, "Mode/Normal")) b->onClick = [this] {
        Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
        OnNormalMode();
    };
    if (auto* b = Optional<Button>(*this, "Mode/Adventure")) b->onClick = [this] {
        Sound(SoundLibrary::SE::MENU_BUTTON_CLICK);
        OnAdventureMode();
    };
    // The popups sit in the menu's popup layer, so they draw over the top bar and the tabs.
    if (Transform* root = transform().parent()) {
        actSelect_ = root->gameObject().GetComponentInChildren<UIActSelectPopup>(true);
        adventurePopup_ = root->gameObject().GetComponentInChildren<UIAdventureModePopup>(true);
    }
    SetText(discoverText_, StringLoader::GetString("UI_MENU_26"));
    SetText(adventureText_, StringLoader::GetString("UI_MENU_27"));
    if (UIStageSelectButton* b = mapSelectButton_.Get()) {
        b->Setup([this] { OpenSelectedPopup(); });
        if (Text* t = Optional<Text>(*b, "Text")) t->SetText(StringLoader::GetString("UI_MENU_28"));
    }
    // Comes last, since the cards need the carousel found above.
    Build();
}
void UIStageSelectPanel::Build() {
    // Cards are built once. If the carousel or the template is missing, built_ stays false, so a
    // later call can still do the work.
    if (built_ || !carousel_ || cardTemplate_.is_null()) return;
    built_ = true;
    Transform* content = carousel_->transform().Find(carousel_->content);
    const MapSelectResourceLibrary* worlds = Worlds();
    const int count = worlds ? worlds->Count() : 0;
    auto* view = carousel_->GetComponent<RectTransform>();
    const float viewWidth = view ? view->sizeDelta().x : 1080.0f;
    for (int i = 0; i < count && content; ++i) {
        GameObject* card = Templates::Instantiate(ObjectTemplate{"WorldCard" + std::to_string(i + 1), cardTemplate_}, content);
        if (!card) continue;
        if (auto* rt = card->GetComponent<RectTransform>()) {
            rt->SetAnchors({0, 1});
            rt->SetPivot({0.5f, 0.5f});
            // The first card is centred in the view and the next ones follow at fixed steps. With
            // a view of 1080 and a spacing of 700 the centres lie at 540, 1240 and 1940.
            rt->SetAnchoredPosition({viewWidth / 2 + static_cast<float>(i * spacing), rt->anchoredPosition().y});
        }
        UIStageSelectElement* e = card->GetComponent<UIStageSelectElement>();
        if (!e) e = card->AddComponent<UIStageSelectElement>();
        // A click on the centred card opens its popup, while a click on a neighbour only brings
        // that one to the centre.
        if (auto* b = card->GetComponent<Button>()) b->onClick = [this, i] {
            if (i == currentSelectedIndex) OpenSelectedPopup();
            else SelectElement(i);
        };
        // The order matters: Refresh gives position i the world number i + 1.
        mapElements_.emplace_back(e);
    }
    // The width lets the last card reach the centre. With 10 cards, a view of 1080 and a spacing
    // of 700 it is 1080 + 9 * 700 = 7380, so the content can scroll by 6300, exactly the offset of
    // the last card. With no cards it stays at the view's width.
    if (auto* rt = content ? content->gameObject().GetComponent<RectTransform>() : nullptr)
        rt->SetSizeDelta({viewWidth + static_cast<float>(std::max(0, count - 1) * spacing), rt->sizeDelta().y});
    // One page equals one card step, so a page number can be used directly as a card index.
    carousel_->pageSize = static_cast<float>(spacing);
    // After a swipe the carousel has already moved, so only the labels and the selection are
    // updated. SelectElement would send it a page request again.
    carousel_->onPageChanged = [this](int page) { UpdateSelection(page); };
}
void UIStageSelectPanel::Start() {
    // The cards get their world numbers and locks here, and the selection below reads both. The
    // stored last world starts at 0 like the card index, so world 3 is stored as 2.
    Refresh();
    SaveData* save = Save();
    SelectElement(save ? save->GetLastSelectedWorld() : 0);
}
// Applies the current mode to the cards and the menu background. Each change of currentMode has to
// be followed by this call, or the locks and pictures still show the other mode.
void UIStageSelectPanel::Refresh() {
    SaveData* save = Save();
    if (!save) return;
    const bool adventure = currentMode == ModeType::Adventure;
    for (size_t i = 0; i < mapElements_.size(); ++i)
        if (UIStageSelectElement* e = mapElements_[i].Get())
            e->Setup(static_cast<int>(i) + 1, !stage_select::WorldOpen(*save, static_cast<int>(i) + 1, adventure), adventure);
    if (UIManager* ui = UIManager::Instance())
        if (MenuUIManager* menu = ui->MainUI())
            if (UIMenuBackground* bg = menu->Background())
                bg->SetBackground(adventure ? UIMenuBackground::BackgroundType::MapSelectAdventure
                                            : UIMenuBackground::BackgroundType::MapSelectNormal);
    // Setup has just reset the tint of the cards, so the selection is applied again. This also
    // updates the progress label to the new mode.
    SelectElement(currentSelectedIndex);
}
void UIStageSelectPanel::SelectElement(int index) {
    if (mapElements_.empty()) return;
    // The index may come from the save, so it is brought into range: with 10 cards, 12 becomes 9
    // and a negative value becomes 0.
    index = std::clamp(index, 0, static_cast<int>(mapElements_.size()) - 1);
    if (ScrollRect* c = carousel_.Get()) c->PageTo(index, true);
    UpdateSelection(index);
}
// Brings everything that depends on the centred card up to date without moving the carousel. It is
// reached from SelectElement and from the page callback.
void UIStageSelectPanel::UpdateSelection(int index) {
    if (mapElements_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(mapElements_.size()) - 1);
    // At either end the arrow that would lead out of the list is hidden.
    if (GameObject* l = leftArrow_.Get()) l->SetActive(index > 0);
    if (GameObject* r = rightArrow_.Get()) r->SetActive(index + 1 < static_cast<int>(mapElements_.size()));
    currentSelectedIndex = index;
    UIStageSelectElement* card = mapElements_[index].Get();
    if (!card) return;
    // The world number is taken from the card. It starts at 1, unlike currentSelectedIndex, and
    // the save lookups and both popups expect it in this form.
    selectedWorld = card->World();
    SetText(mapText_, card->WorldInfo());
    if (UIStageSelectButton* b = mapSelectButton_.Get()) b->SetLock(card->IsLock() || card->IsNotMap());
    for (auto& e : mapElements_)
        if (e) e->SetSelect(e->World() == selectedWorld);
    SaveData* save = Save();
    if (!save) return;
    const bool adventure = currentMode == ModeType::Adventure;
    // Normal mode counts the stars of the world, adventure mode the stored status, and the total
    // shown after the slash changes with it.
    const int got = adventure ? save->GetAdventureStatus(selectedWorld) : stage_select::WorldStars(*save, selectedWorld);
    SetText(completePercentText_, StringLoader::GetString("UI_MENU_21") + " : " + std::to_string(got) + " / " +
                                     std::to_string(adventure ? kAdventureLevels : kStarsPerWorld));
}
void UIStageSelectPanel::Update() {
    // The centred card stands a little larger than its neighbours.
    const float t = std::clamp(Time::unscaledDeltaTime() * 8.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < mapElements_.size(); ++i) {
        UIStageSelectElement* e = mapElements_[i].Get();
        if (!e) continue;
        Vector3 s = e->transform().localScale();
        float goal = static_cast<int>(i) == currentSelectedIndex ? 1.0f : 0.85f;
        // Each frame closes a share of the remaining gap, so the change slows down near the goal.
        // At 60 frames per second t is about 0.13, and a card at 0.85 that becomes selected moves
        // to about 0.87 in the first frame. The clamp of t to 1 keeps a long frame from
        // overshooting.
        float x = s.x + (goal - s.x) * t;
        e->transform().SetLocalScale({x, x, 1});
    }
}
void UIStageSelectPanel::OnLeftButtonPressed() {
    if (currentSelectedIndex > 0) SelectElement(currentSelectedIndex - 1);
}
void UIStageSelectPanel::OnRightButtonPressed() {
    if (currentSelectedIndex + 1 < static_cast<int>(mapElements_.size())) SelectElement(currentSelectedIndex + 1);
}
void UIStageSelectPanel::OnNormalMode() {
    // The mode has to be set before Refresh, which reads it for the locks, the pictures and the
    // progress label.
    currentMode = ModeType::Normal;
    Refresh();
    if (CanvasGroup* g = NormalSelected_.Get()) g->alpha = 1;
    if (CanvasGroup* g = AdventureSelected_.Get()) g->alpha = 0;
}
void UIStageSelectPanel::OnAdventureMode() {
    currentMode = ModeType::Adventure;
    Refresh();
    if (CanvasGroup* g = NormalSelected_.Get()) g->alpha = 0;
    if (CanvasGroup* g = AdventureSelected_.Get()) g->alpha = 1;
}
void UIStageSelectPanel::OpenSelectedPopup() {
    if (currentMode == ModeType::Adventure) {
        if (UIAdventureModePopup* p = adventurePopup_.Get()) {
            p->Show();
            // Setup follows Show on each opening, so the labels and the item choice belong to the
            // world selected now.
            p->Setup(selectedWorld);
        }
        return;
    }
    UIActSelectPopup* p = actSelect_.Get();
    // If the popup is already open, a second press must not run Setup again, as that would clear
    // the act and item the player has picked.
    if (!p || p->IsShow()) return;
    // Stored as a card index, one less than the world number, which is how Start reads it.
    // Adventure mode returns earlier and leaves the stored world alone.
    if (SaveData* save = Save()) save->SetLastSelectedWorld(selectedWorld - 1);
    p->Show();
    p->Setup(selectedWorld);
}
void UIStageSelectPanel::OpenTutorialPopup() {
    // Normal mode comes first, because its Refresh selects the current card again; the jump to the
    // first card would otherwise be made with the old mode's locks and labels.
    OnNormalMode();
    SelectElement(0);
    if (SaveData* save = Save()) save->SetLastSelectedWorld(0);
    if (UIActSelectPopup* p = actSelect_.Get()) {
        p->Show();
        p->Setup(1);
    }
}
void UIStageSelectPanel::ActiveTutorialAct() {
    if (UIActSelectPopup* p = actSelect_.Get()) p->SetNextScene(StageType::Stage1);
}
void UIStageSelectPanel::StartTutorialAct() {
    // Takes the same path as the Start button, so it does nothing unless an act has been picked
    // since the last Setup, for example through ActiveTutorialAct.
    if (UIActSelectPopup* p = actSelect_.Get()) p->StartGameScene();
}
std::string UIStageSelectPanel::ProgressShown() const { return TextOf(completePercentText_); }
std::string UIStageSelectPanel::WorldShown() const { return TextOf(mapText_); }

}  // namespace hamroll
