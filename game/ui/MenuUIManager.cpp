/*
 * Runs the main menu: it gathers its parts at Awake, sets the menu up on each entry and switches
 * panels when a tab changes. StartInitialize drives the entry and ends in CheckTutorial, either
 * directly or from the confirm button of the "world cleared" message. Progress for the tutorial
 * and the review flag lives in the save, which is written as soon as either changes. Messages and
 * questions go through the popup layer of the interface root, so they are skipped when that layer
 * is absent.
 */
#include "game/ui/MenuUIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIAdRewardPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOptionPopup.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIScoreCalculatorPanel.h"
#include "game/ui/UIServiceBoardPopup.h"

namespace hamroll {

namespace {
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
}  // namespace

void MenuUIManager::Awake() {
    ui::OnClick<Button>(*this, "Frame/TopMenu/Seed/Add", [this] { ShowAdPopup(); });
    // The true argument includes inactive objects in the search, which matters because panels and
    // popups may be hidden when the menu wakes.
    background_ = gameObject().GetComponentInChildren<UIMenuBackground>(true);
    menuButton_ = gameObject().GetComponentInChildren<UIMenuButtons>(true);
    top_ = gameObject().GetComponentInChildren<UITopMenu>(true);
    for (UIMenuPanel* p : gameObject().GetComponentsInChildren<UIMenuPanel>(true)) {
        // Panels are told apart by their flow value, not by name or order. If two share a flow,
        // the later one found is kept.
        switch (p->flow) {
            case Flow::CharaSelect: hamsterPanel_ = p; break;
            case Flow::NewCharacter: newHam_ = p; break;
            case Flow::StageSelect: stageSelect_ = p; break;
            case Flow::Ranking: score_ = p; break;
            default: break;
        }
    }
    // The score panel sits on the same object as the ranking panel, so this has to come after the
    // loop.
    if (UIMenuPanel* p = score_.Get()) scorePanel_ = p->GetComponent<UIScoreCalculatorPanel>();
    InstallServiceBoard();
    if (Transform* t = transform().Find("Frame/TopMenu/Option"))
        if (auto* b = t->gameObject().GetComponent<Button>()) b->onClick = [this] { ShowOptionPopup(); };
    menuTutorial_ = gameObject().GetComponentInChildren<UIMenuTutorial>(true);
    if (!menuTutorial_) {
        GameObject* t = GameObject::Create("MenuTutorial", &transform());
        menuTutorial_ = t->AddComponent<UIMenuTutorial>();
        t->SetActive(false);
    }
}

// The local game services show their leaderboard and achievements on our own popup.
void MenuUIManager::InstallServiceBoard() {
    board_ = gameObject().GetComponentInChildren<UIServiceBoardPopup>(true);
    if (!board_) {
        Transform* popups = transform().Find("Frame/Popups");
        // Without a "Frame/Popups" child the board is placed directly under the menu. If the
        // template cannot be made, board_ stays null and the method returns below.
        if (GameObject* built = Templates::Instantiate(UIServiceBoardPopup::TemplateName, popups ? popups : &transform())) {
            built->SetName("ServiceBoard");
            built->SetActive(false);
            board_ = built->GetComponent<UIServiceBoardPopup>();
        }
    }
    // The cast gives null for any other services client, and then no board screen is installed.
    auto* local = dynamic_cast<LocalGameServicesClient*>(&GameServices::Client());
    if (!local || !board_) return;
    // The callback holds a copy of the reference, not the menu or a raw pointer, so a call after
    // the popup is destroyed finds null and does nothing.
    local->SetBoardScreen([ref = board_](LocalGameServicesClient::Board which) {
        if (UIServiceBoardPopup* p = ref.Get()) p->Open(which == LocalGameServicesClient::Board::Achievements);
    });
}

// The top bar is refreshed on hiding as well as on showing.
void MenuUIManager::SetActive(bool value) {
    gameObject().SetActive(value);
    if (UITopMenu* t = TopMenu()) t->Refresh();
}

void MenuUIManager::StartInitialize() {
    if (UITopMenu* t = TopMenu()) {
        t->StartCheck();
        t->Refresh();
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayBGM(SoundLibrary::GROUP::BGM, SoundLibrary::BGM::BGM_MENU, false);
    if (UIMenuButtons* b = BottomMenu()) b->ControlChange(Flow::StageSelect, false);
    if (UIScoreCalculatorPanel* p = ScorePanel()) {
        AchievementCheckManager* a = AchievementCheckManager::Instance();
        SaveData* save = GameData::Instance() ? GameData::Instance()->Save() : nullptr;
        // The score comes from the achievement manager if there is one, else it is totalled from
        // the save, else it is 0.
        p->RefreshLevelBonus(a ? a->CalculateScore() : (save ? AchievementCheckManager::TotalScore(*save) : 0), true);
    }
    GameData* data = GameData::Instance();
    PopupManager* popups = Popups();
    // The flag is cleared before the message is shown, so one boss win gives one message. With no
    // popup layer the flag stays set for a later entry and the tutorial check runs at once.
    if (data && data->IsNewPopupAfterBoss && popups) {
        data->IsNewPopupAfterBoss = false;
        // The string key ends in the world's number, so value 2 looks up "S_WORLD_NAME_2".
        std::string world = StringLoader::GetString("S_WORLD_NAME_" + std::to_string(static_cast<int>(data->CurrentWorld)));
        // The tutorial waits for the confirm button, so a guide does not start while the message
        // is still up.
        popups->ShowDefaultPopup("'" + world + "'\n" + StringLoader::GetString("S_POPUP_19"),
                                 StringLoader::GetString("UI_MENU_19"), [this] { CheckTutorial(); });
    } else {
        CheckTutorial();
    }
    CheckReviewRequest();
    if (UIMenuButtons* b = BottomMenu()) b->Refresh();
}

bool MenuUIManager::CheckReviewRequest() {
    GameData* data = GameData::Instance();
    SaveData* save = data ? data->Save() : nullptr;
    // Stops when there is no save, when the flag was already set, or when the act is not yet
    // cleared, so the save is written here only once per flag.
    if (!save || save->GetReviewPopup() || save->GetMapClear(SaveDataParameter::MapFlag::STAGE1ACT3) <= 0) return false;
    save->SetReviewPopup(true);
    save->Save();
    return true;
}

void MenuUIManager::ControlChange(Flow flow) {
    auto show = [](const Ref<UIMenuPanel>& p, bool on) {
        if (UIMenuPanel* panel = p.Get()) panel->Show(on);
    };
    auto setBackground = [this](UIMenuBackground::BackgroundType type) {
        if (UIMenuBackground* b = Background()) b->SetBackground(type);
    };
    // An unsupported flow returns before anything is touched, so the current panels and background
    // stay as they are.
    if (flow == Flow::Option || static_cast<int>(flow) < 0 || static_cast<int>(flow) > 4) return;
    // Every panel gets its own yes or no, so showing one also hides the other three. This comes
    // before the switch, which refreshes the panel after it has been shown.
    show(stageSelect_, flow == Flow::StageSelect);
    show(hamsterPanel_, flow == Flow::CharaSelect);
    show(newHam_, flow == Flow::NewCharacter);
    show(score_, flow == Flow::Ranking);
    switch (flow) {
        case Flow::CharaSelect:
            if (UIMenuPanel* p = Hamster()) p->Refresh();
            setBackground(UIMenuBackground::BackgroundType::CharacterSelect);
            break;
        case Flow::NewCharacter: setBackground(UIMenuBackground::BackgroundType::Petshop); break;
        case Flow::StageSelect:
            if (UIMenuPanel* p = StageSelect()) p->Refresh();
            break;
        case Flow::Ranking:
            if (UIScoreCalculatorPanel* p = ScorePanel()) p->Show();
            setBackground(UIMenuBackground::BackgroundType::Ranking);
            break;
        default: break;
    }
}

// Clears are tested from the furthest stage back, so a player who is ahead gets just the latest
// guide. With progress 0 and acts 1 and 2 of world 1 cleared, guide 5 is chosen and progress
// becomes 3; guide 2 is passed over. A second call then matches no branch and returns -1 until the
// boss is cleared, which gives guide 6 and progress 4.
int MenuUIManager::CheckTutorial() {
    GameData* data = GameData::Instance();
    SaveData* save = data ? data->Save() : nullptr;
    if (!save) return -1;
    using F = SaveDataParameter::MapFlag;
    auto cleared = [&](F flag) { return save->GetMapClear(flag) > 0; };
    const int p = save->GetTutorialGuideProgress();
    int guide = -1, progress = p;
    // Progress above 3 means the guides are done. The empty branch comes first so that no map
    // clear can start one again.
    if (p > 3) {
    } else if (cleared(F::STAGE2ACT1)) {
        // Once world 2 has been started on, the guides are closed without showing one.
        progress = 4;
    } else if (cleared(F::STAGE1BOSS)) {
        guide = 6, progress = 4;
    } else if (cleared(F::STAGE1ACT2) && p <= 2) {
        guide = 5, progress = 3;
    } else if (cleared(F::STAGE1ACT1) && p <= 1) {
        guide = 2, progress = 2;
    } else if (p <= 0) {
        guide = 0, progress = 1;
    }
    // Progress is saved before the guide appears, so quitting in the middle of it does not bring
    // it back. An unchanged value causes no write.
    if (progress != p) {
        save->SetTutorialGuideProgress(progress);
        save->Save();
    }
    if (guide >= 0)
        if (UIMenuTutorial* t = MenuTutorial()) t->ShowTutorial(guide);
    return guide;
}

void MenuUIManager::ShowOptionPopup() {
    if (PopupManager* p = Popups())
        if (auto* popup = p->FindOrMake<UIOptionPopup>(UIOptionPopup::TemplateName)) popup->Show();
}
void MenuUIManager::ShowAdPopup() {
    PopupManager* layer = Popups();
    if (!layer) return;
    // The popup is made on the first press and reused afterwards. A missing template leaves the
    // reference null, so the next press tries again and logs again.
    if (!adPopup_) {
        GameObject* made = Templates::Instantiate(AdPopupTemplate, &layer->transform());
        if (!made) {
            Log::Error("ui: template \"", AdPopupTemplate, "\" not found; no ad offer");
            return;
        }
        made->SetActive(false);
        adPopup_ = made->GetComponent<UIAdRewardPopup>();
    }
    if (UIAdRewardPopup* p = adPopup_.Get()) p->Show();
}

void MenuUIManager::LateUpdate() {
    PopupManager* popups = Popups();
    // An empty stack is not enough: a popup may have closed on this very press earlier in the
    // frame, and BackTaken still reports that.
    if (!popups || popups->IsPopupOpened() || popups->BackTaken() || !Input::GetKeyDown(KeyCode::Escape)) return;
    // No cancel action is passed, so declining runs nothing of the menu's own.
    popups->ShowDefaultPopup(StringLoader::GetString("S_POPUP_20"), StringLoader::GetString("UI_MENU_19"),
                             [] { Application::Quit(); }, StringLoader::GetString("UI_MENU_20"));
}

}  // namespace hamroll
