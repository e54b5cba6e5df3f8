/*
 * Offers a reward ad, tracks its limits and pays out the seeds. OnShow rearms the popup and starts
 * the loop that keeps the button's text current; a click passes the checks and starts AdFlow,
 * which waits for the ad and books the reward. isClickPossible_ is used up by one accepted click
 * until the next showing. isProcessing_ is true while the ad runs and blocks the ways to close the
 * popup by hand.
 */
#include "game/ui/UIAdRewardPopup.h"

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/MathExtension.h"
#include "game/core/TimeCheckManager.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/AdWatch.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
constexpr int MainMenu = static_cast<int>(TimeCheckManager::AdType::MainMenu);

SaveData* Save() { return GameData::Instance() ? GameData::Instance()->Save() : nullptr; }
void Message(const char* key) {
    UIManager* ui = UIManager::Instance();
    if (PopupManager* p = ui ? ui->Popup() : nullptr)
        p->ShowDefaultPopup(StringLoader::GetString(key), StringLoader::GetString("UI_MENU_19"));
}
void SetChildText(const Component& self, const char* path, const std::string& s) {
    if (Transform* t = self.transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<Text>()) text->SetText(s);
}
}  // namespace

void UIAdRewardPopup::Awake() {
    ui::OnClick<Button>(*this, "Window/Watch", [this] { OnClickAdvertisementButton(); });
    ui::OnClick<Button>(*this, "Window/Cancel", [this] { OnClickBackButton(); });
    SetLabels();
}

void UIAdRewardPopup::SetLabels() {
    SetChildText(*this, "Window/Name", StringLoader::GetString(nameString));
    SetChildText(*this, "Window/Detail", StringLoader::GetString(detailString));
    SetChildText(*this, "Window/Description", StringLoader::GetString(descriptionString));
}

void UIAdRewardPopup::RefreshRemain() {
    SaveData* save = Save();
    SetChildText(*this, "Window/Remain",
                 StringLoader::GetString("UI_MENU_29") + " : " + std::to_string(save ? save->GetSeedAdRemain() : 0));
}

void UIAdRewardPopup::OnShow() {
    SetLabels();
    SetChildText(*this, "Window/Cancel/Text", StringLoader::GetString("UI_MENU_25"));
    RefreshRemain();
    isProcessing_ = false;
    SaveData* save = Save();
    // Without a save, or with no ads left today, the popup opens with its button already disarmed.
    isClickPossible_ = save && save->GetSeedAdRemain() >= 1;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    StartSequence(ButtonStateLoop());
}

void UIAdRewardPopup::OnHide() {
    // Covers a popup hidden from elsewhere while its ad is still running.
    if (isProcessing_) EndRewardAd();
    isProcessing_ = false;
}

std::string UIAdRewardPopup::AdButtonText() const {
    SaveData* save = Save();
    // The daily limit comes before the cooldown: with none left and 90 s to go the text is sold
    // out, with two left and 90 s to go it is the time. A missing save counts as sold out.
    if (!save || save->GetSeedAdRemain() <= 0) return StringLoader::GetString("S_SHOP_BUTTON_02");
    if (save->GetAdLeft(MainMenu) <= 0) return StringLoader::GetString("UI_MENU_23");
    return MathExtension::SecondsToMinute(save->GetAdLeft(MainMenu));
}

Sequence UIAdRewardPopup::ButtonStateLoop() {
    // Has no end of its own. It polls in real time, so the cooldown also counts down on the button
    // while the game's time scale is 0.
    for (;;) {
        SetChildText(*this, "Window/Watch/Text", AdButtonText());
        co_await WaitRealtime(0.4f);
    }
}

void UIAdRewardPopup::OnClickAdvertisementButton() {
    SaveData* save = Save();
    // These refusals are silent, since the button's text already shows the cause.
    if (!save || save->GetAdLeft(MainMenu) >= 1 || save->GetSeedAdRemain() < 1) return;
    // Checked before the click is used up, so a player with full seeds loses neither an ad nor
    // this opening's one try.
    if (save->GetSeed() >= Constant::MaxSeed) {
        Message("S_POPUP_13");
        return;
    }
    if (!isClickPossible_) return;
    RefreshRemain();
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    isClickPossible_ = false;
    isProcessing_ = true;
    StartSequence(AdFlow());
}

Sequence UIAdRewardPopup::AdFlow() {
    bool shown = false;
    // WatchRewardAd reports through this reference; the variable lives in the coroutine's frame
    // and so outlasts the wait.
    co_await WatchRewardAd(shown);
    if (!shown) {
        Message("S_POPUP_10");  // nothing used up
        // Cleared before Hide, so that OnHide doesn't end an ad that is already over.
        isProcessing_ = false;
        Hide();
        co_return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMVolume(SoundManager::OptionBGMVolume());
    using Op = SaveData::Operation;
    // The save is fetched again after the wait, not carried over from the click.
    if (SaveData* save = Save()) {
        save->SetSeedAdRemain(1, Op::Sub);
        save->SetSeed(RewardSeeds, Op::Add);
        // Comes after the seeds are added, so the menu draws the new number.
        if (UIManager* ui = UIManager::Instance(); ui && ui->MadeMainUI() && ui->MadeMainUI()->TopMenu())
            ui->MadeMainUI()->TopMenu()->Refresh();
        Message("S_POPUP_11");
        save->SetAdLeft(MainMenu, Constant::AdTime, Op::Overwrite);
        // Written last, so the ticket, the seeds and the cooldown reach the record together.
        save->Save();
    }
    isProcessing_ = false;
    Hide();
}

void UIAdRewardPopup::OnClickBackButton() {
    if (isProcessing_) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    Hide();
}

void UIAdRewardPopup::CheckBack() {
    if (!IsTop() || !BackPressed()) return;
    // The press is taken even while an ad runs, when OnClickBackButton ignores it, so it isn't
    // left over for something else.
    TakeBack();
    OnClickBackButton();
}

}  // namespace hamroll
