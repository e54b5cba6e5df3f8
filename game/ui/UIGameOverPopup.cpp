/*
 * Freezes the game when the popup is shown and offers three ways on: revive, retry or quit. OnShow
 * saves the time scale, rebuilds the window and, in adventure mode, records how far the run got.
 * Restart asks for confirmation and leaves payment to DoRestart, while Resurrection pays at once
 * and hands over to the Revive sequence. isClicked_ is shared by all three: it is set once a
 * choice is final, blocks further presses and is cleared by the next OnShow.
 */
#include "game/ui/UIGameOverPopup.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/SlicedImage.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/AnalyticsChecker.h"
#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "game/ui/GameResults.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RegenerationCounter.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {
constexpr int Vitamin = static_cast<int>(Constant::ItemType::Vitamin);

SaveData* Save() { return GameData::Instance() ? GameData::Instance()->Save() : nullptr; }
// Counts as 0 without a save, so CanResurrect is false then; Resurrection relies on this when it
// uses the save unchecked.
int Vitamins() { return Save() ? Save()->GetItemCount(Vitamin) : 0; }
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}

// A child or Text missing from the template is skipped silently; the helpers below do the same
// with theirs.
void SetChildText(Transform& root, const char* path, const std::string& s) {
    if (Transform* t = root.Find(path))
        if (auto* text = t->gameObject().GetComponent<Text>()) text->SetText(s);
}
void SetChildActive(Transform& root, const char* path, bool on) {
    if (Transform* t = root.Find(path)) t->gameObject().SetActive(on);
}
// The window's panel; while the hamster stands up it is only the hamster, not an empty panel.
void SetPanelShown(Transform& root, bool on) {
    if (Transform* t = root.Find("Window"))
        if (auto* panel = t->gameObject().GetComponent<SlicedImage>()) panel->SetEnabled(on);
}
void SetHamster(Transform& root, bool dead) {
    GameData* data = GameData::Instance();
    if (!data || !data->HamsterLibrary) return;
    const int index = data->CurrentHamsterIndex();
    if (Transform* t = root.Find("Window/Hamster"))
        if (auto* img = t->gameObject().GetComponent<Image>())
            img->SetSprite(dead ? data->HamsterLibrary->GetHamsterDeadImage(index)
                                : data->HamsterLibrary->GetHamsterStandImage(index));
}
}  // namespace

void UIGameOverPopup::Awake() {
    isBackButtonEnabled = false;
    ui::OnClick<Button>(*this, "Window/Buttons/Revive", [this] { Resurrection(); });
    ui::OnClick<Button>(*this, "Window/Buttons/Retry", [this] { Restart(); });
    ui::OnClick<Button>(*this, "Window/Buttons/Quit", [this] { Quit(); });
}

bool UIGameOverPopup::CanResurrect() const {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl && ctrl->IsCanResurrection() && Vitamins() >= 1;
}

void UIGameOverPopup::OnShow() {
    // Read before the scale is set to 0, as this is the value that Quit, Restart and Revive put
    // back.
    beforeTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0);
    GameData* data = GameData::Instance();
    const bool adventure = data && data->CurrentStage == StageType::Adventure;
    Transform& root = transform();
    // The popup object is reused, and an earlier revival in the same run switched these parts off,
    // so they are turned on again here.
    SetChildActive(root, "Window/Buttons", true);
    SetChildActive(root, "Window/Title", true);
    SetChildActive(root, "Window/Hamster", true);
    SetPanelShown(root, true);
    const std::string hp = StringLoader::GetString("UI_MENU_01");
    SetChildText(root, "Window/Buttons/ReviveInfo",
                 adventure ? hp + "+2\n" + StringLoader::GetString("S_INGAME_6") + "+3" + StringLoader::GetString("S_INGAME_8")
                           : hp + "+2");
    SetChildText(root, "Window/Buttons/Vitamins", "X " + std::to_string(Vitamins()));
    if (SoundManager* s = SoundManager::Instance()) s->StopBGM(false);
    PlayUISE(SoundLibrary::SE::GAME_RESULT_GAMEOVER);
    GameUIManager::SetCurrentJoystickActive(false);
    SetHamster(root, true);
    // The button stays visible but can't be pressed when the run's revival is used up or no
    // vitamin is held.
    if (Transform* t = root.Find("Window/Buttons/Revive"))
        if (auto* b = t->gameObject().GetComponent<Button>()) b->interactable = CanResurrect();
    isClicked_ = false;
    SetChildActive(root, "Window/Adventure", adventure);
    if (adventure && data->MapLib()) {
        // The level being played doesn't count as finished: dying at level index 8 gives 7 maps,
        // shown as "7/21".
        const int maps = static_cast<uint8_t>(data->MapLib()->CurrentLevelIndex() - 1);
        const int world = static_cast<int>(data->CurrentWorld);
        if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckAdventureGameOver(world);
        SaveData* save = Save();
        // The score is taken before and after the record is raised, and the difference is the
        // gain. With a record of 5 and a run of 7 maps the record becomes 7; with a record of 9 it
        // stays, both scores are equal and the gain label is hidden.
        const int before = save ? AdventureScore(*save, world) : 0;
        if (save && save->GetAdventureStatus(world) < maps) save->SetAdventureStatus(world, maps);
        const int after = save ? AdventureScore(*save, world) : 0;
        SetChildText(root, "Window/Adventure/Maps", std::to_string(maps) + "/21");
        SetChildText(root, "Window/Adventure/Score", StringLoader::GetString("UI_MENU_17") + " : " + std::to_string(after));
        SetChildActive(root, "Window/Adventure/Gain", after - before >= 1);
        SetChildText(root, "Window/Adventure/Gain", "+" + std::to_string(after - before));
    }
}

void UIGameOverPopup::Quit() {
    if (isClicked_) return;
    Time::SetTimeScale(beforeTimeScale_);
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    isClicked_ = true;
    if (GameCtrl* c = GameCtrl::Current()) c->Quit();
    Hide();
}

void UIGameOverPopup::Restart() {
    if (isClicked_) return;
    Time::SetTimeScale(beforeTimeScale_);
    PopupManager* popup = Popups();
    if (!popup) return;
    GameData* data = GameData::Instance();
    const bool tutorial = data && data->IsTutorial;
    const std::string yes = StringLoader::GetString("UI_MENU_24"), no = StringLoader::GetString("UI_MENU_25");
    // isClicked_ isn't set while the question is open, so answering no leaves the buttons usable.
    // A tutorial retry passes a cost of 0, which makes DoRestart skip the save altogether.
    if (tutorial) {
        popup->ShowDefaultPopup(StringLoader::GetString("S_POPUP_24"), yes, [this] { DoRestart(0); }, no, [] {});
        return;
    }
    // The cost is worked out once and captured by the yes action, so the amount taken is the one
    // shown to the player.
    const int cost = Save() && data ? RetryCost(*Save(), data->CurrentMapFlag()) : Constant::NormalModeSeed;
    popup->ShowDefaultPopup(StringLoader::GetString("S_POPUP_24") + " " + StringLoader::GetString("S_POPUP_26"), yes,
                            [this, cost] { DoRestart(cost); }, no, [] {});
    popup->ShowSeedLeft(Save() ? Save()->GetSeed() : 0, cost);
}

void UIGameOverPopup::DoRestart(int cost) {
    SaveData* save = Save();
    if (cost > 0) {
        // Checked before subtracting so that the seeds can't drop below zero: 3 seeds against a
        // cost of 5 give a notice and leave the popup usable, while exactly 5 are enough and leave
        // 0.
        if (!save || save->GetSeed() < cost) {
            if (PopupManager* popup = Popups())
                popup->ShowDefaultPopup(StringLoader::GetString("S_POPUP_4"), StringLoader::GetString("UI_MENU_19"));
            return;
        }
        save->SetSeed(cost, SaveData::Operation::Sub);
    }
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    isClicked_ = true;
    if (GameCtrl* c = GameCtrl::Current()) c->Restart();
    Hide();
}

void UIGameOverPopup::Resurrection() {
    if (isClicked_ || !CanResurrect()) return;
    // Set before the vitamin is taken, so a second press can't pay twice.
    isClicked_ = true;
    SaveData* save = Save();
    save->SetItemCount(Vitamin, 1, SaveData::Operation::Sub);
    // Saved before the sequence starts, so the payment is already stored while the animation and
    // countdown run.
    save->Save();
    SetChildActive(transform(), "Window/Buttons", false);
    SetChildActive(transform(), "Window/Adventure", false);
    SetChildActive(transform(), "Window/Title", false);
    SetPanelShown(transform(), false);
    StartSequence(Revive());
}

Sequence UIGameOverPopup::Revive() {
    SetHamster(transform(), false);
    PlayUISE(SoundLibrary::SE::GAME_RESULT_STAR_BONUS);
    // Must be a real-time wait: OnShow set the time scale to 0, and a scaled wait would never
    // finish.
    co_await WaitRealtime(3.f);
    SetChildActive(transform(), "Window/Hamster", false);
    // The window steps aside for the countdown over the ball.
    SetChildActive(transform(), "Window", false);
    SetChildActive(transform(), "Dim", false);
    // Cleared before counting starts, because a true left from an earlier revival would end the
    // wait below at once. Without a counter the run resumes directly.
    reviveCounted_ = false;
    if (RegenerationCounter* counter = GameUIManager::CurrentCounter()) {
        counter->Count([this] { reviveCounted_ = true; });
        co_await WaitUntil([this] { return reviveCounted_; });
    }
    Time::SetTimeScale(beforeTimeScale_);
    // Clears the control panel's game-over flag before the ball is brought back, so that the next
    // death is not ignored.
    if (auto* c = GameUIManager::CurrentControl()) c->Resurrected();
    if (auto* s = GameUIManager::CurrentStatus()) s->Show();
    GameUIManager::SetCurrentJoystickActive(true);
    // OnShow doesn't switch these two on, so leaving them off here would make the next game over
    // appear without its window.
    SetChildActive(transform(), "Window", true);
    SetChildActive(transform(), "Dim", true);
    if (GameCtrl* c = GameCtrl::Current()) c->Resurrection();
    Hide();
}

}  // namespace hamroll
