/*
 * Plays one numbered guide at a time as a sequence and holds references to the map's key webs.
 * Guide freezes play, waits for the screen transition, runs the dialogue lines, shows the picture
 * and thaws play again. The key webs are a separate matter: they are registered, then either
 * released or just forgotten.
 */
#include "game/ui/TutorialGuide.h"

#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusManager.h"
#include "game/objects/TutorialKeyWeb.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStatusPanel.h"
#include "game/ui/UITutorialGuide.h"

namespace hamroll {

namespace {

// The parts a guide freezes and thaws; each may be missing in a bare scene.
void SetPlayFrozen(bool frozen) {
    if (UIGameControlPanel* control = GameUIManager::CurrentControl()) frozen ? control->Hide() : control->Show();
    if (UIStatusPanel* status = GameUIManager::CurrentStatus()) frozen ? status->Hide() : status->Show();
    GameCtrl* ctrl = GameCtrl::Current();
    if (StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr) frozen ? stat->PauseTime() : stat->ResumeTime();
    if (Player* ball = ctrl ? ctrl->GetPlayer() : nullptr) ball->SetFreeze(frozen);
}

}  // namespace

void TutorialGuide::Awake() {
    if (data.guides.empty()) data = TutorialGuideData::Load();
}

// Forgets the webs without freeing their keys; ReleaseTutorialKey frees them first and then comes
// here.
void TutorialGuide::Flush() { keyweb_.clear(); }

void TutorialGuide::RegistrateTutorialKey(TutorialKeyWeb* web) {
    if (web) keyweb_.push_back(web);
}

void TutorialGuide::ReleaseTutorialKey() {
    if (keyweb_.empty()) return;
    for (auto& web : keyweb_)
        if (TutorialKeyWeb* w = web.Get()) w->KeyRelease();
    Flush();
}

int TutorialGuide::RegisteredKeyCount() const {
    int n = 0;
    // References that have become empty stay in the list but are not counted, so the result can be
    // below the list's size.
    for (const auto& web : keyweb_) n += web ? 1 : 0;
    return n;
}

void TutorialGuide::ShowTutorial(int index) {
    // A guide stopped halfway leaves play frozen and running_ true. That holds only because the
    // new guide starts at once, sets both again and clears them at its end.
    if (task_) StopSequence(task_);
    task_ = StartSequence(Guide(index));
}

Sequence TutorialGuide::Guide(int index) {
    running_ = true;
    SetPlayFrozen(true);
    UITutorialGuide* panel = UITutorialGuide::Current();
    if (panel) panel->HideTutorialGuide();
    // A map is built behind the wipe: the guide starts once the map is on screen.
    co_await WaitFrame();
    // The transition is fetched anew after each wait, so no pointer to it is kept from one frame
    // to the next.
    for (SceneTransition* t = GlobalUIManager::CurrentTransition(); t && !t->IsDone(); t = GlobalUIManager::CurrentTransition())
        co_await WaitFrame();

    GlobalUIManager* global = GlobalUIManager::Current();
    UIDialoguePanel* dialogue = global ? global->Dialogue() : nullptr;
    if (const TutorialGuideData::GuideMessage* guide = data.Guide(index); guide && dialogue) {
        GameData* game = GameData::Instance();
        const int hamster = game ? game->CurrentHamsterIndex() : 0;
        for (const std::string& key : guide->textIndex) {
            // The callback hides the panel, and the loop below waits for that, so a line can't
            // replace the one before it.
            dialogue->Display(hamster, key, [dialogue] { dialogue->Hide(); });
            while (dialogue->IsShow()) co_await WaitFrame();
        }
    }

    if (panel) {
        if (index == 0) {
            panel->Show();
            panel->ShowControlPopup();
            while (panel->IsPopupShowing()) co_await WaitFrame();
            GameData* game = GameData::Instance();
            SaveData* save = game ? game->Save() : nullptr;
            // Read after the popup has closed, so the choice just made counts. Without a save the
            // picture is 0.
            const bool joystick = save && save->GetMoveType() == OptionDataParameter::MoveType::Joystick;
            panel->ShowTutorialGuide(joystick ? JoystickGuide : 0);
        } else {
            panel->ShowTutorialGuide(index);
        }
    }
    // Each path above falls through to here, also when the guide, dialogue or panel is missing. An
    // early return would leave play frozen.
    SetPlayFrozen(false);
    running_ = false;
}

}  // namespace hamroll
