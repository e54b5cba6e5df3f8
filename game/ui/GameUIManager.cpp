/*
 * Gathers the panels of the in-game interface and readies them for each run. The panels are found
 * on first use, by authored paths below this object, and the getters all pass through that one
 * step. The static accessors reach the same panels through the UIManager, so game code can report
 * to them without holding a pointer, and they answer null while there is no interface. Two hooks
 * registered at static initialisation tie the ball's end and the debug kill switch to this class.
 */
#include "game/ui/GameUIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/player/JoystickInput.h"
#include "game/player/Player.h"
#include "game/player/PlayerFeedback.h"
#include "game/sound/SoundManager.h"

#include "game/ui/RegenerationCounter.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIGameStartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStatusPanel.h"
#include "game/ui/UITutorialGuide.h"

namespace hamroll {

namespace {
// Null for an empty path, a path that leads nowhere, or an object without that component; Resolve
// then decides whether to make the part itself.
template <class T> T* PartAt(const Component& self, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* t = self.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void GameUIManager::Load(JsonReader& in) {
    in.Read("start", startPath_);
    in.Read("status", statusPath_);
    in.Read("control", controlPath_);
    in.Read("boss", bossPath_);
    in.Read("counter", counterPath_);
}

void GameUIManager::Resolve() const {
    if (resolved_) return;
    // The search runs once. A part that goes away later is not looked up or made again, so its
    // getter answers null from then on.
    resolved_ = true;
    // A part that is already set is kept. The start panel and the counter get no bare replacement
    // below, so their getters may answer null and callers must check.
    if (!startPanel_) startPanel_ = PartAt<UIGameStartPanel>(*this, startPath_);
    if (!statusPanel_) statusPanel_ = PartAt<UIStatusPanel>(*this, statusPath_);
    if (!controlPanel_) controlPanel_ = PartAt<UIGameControlPanel>(*this, controlPath_);
    if (!bossPanel_) bossPanel_ = PartAt<UIBossBattle>(*this, bossPath_);
    if (!counter_) counter_ = PartAt<RegenerationCounter>(*this, counterPath_);
    // Parts the layout lacks are made bare, so the run always has panels to report to.
    auto& self = const_cast<GameUIManager&>(*this);
    // Creating a child needs a mutable transform, while the getters that lead here are const;
    // hence the cast above.
    if (!statusPanel_) statusPanel_ = GameObject::Create("Status", &self.transform())->AddComponent<UIStatusPanel>();
    if (!controlPanel_) controlPanel_ = GameObject::Create("Control", &self.transform())->AddComponent<UIGameControlPanel>();
    if (!bossPanel_) bossPanel_ = GameObject::Create("Boss", &self.transform())->AddComponent<UIBossBattle>();
}

UIGameStartPanel* GameUIManager::Start() const { Resolve(); return startPanel_.Get(); }
UIStatusPanel* GameUIManager::Status() const { Resolve(); return statusPanel_.Get(); }
UIGameControlPanel* GameUIManager::Control() const { Resolve(); return controlPanel_.Get(); }
UIBossBattle* GameUIManager::Boss() const { Resolve(); return bossPanel_.Get(); }
RegenerationCounter* GameUIManager::Counter() const { Resolve(); return counter_.Get(); }

// Marks the parts as resolved, so the authored paths are not searched afterwards and a null passed
// here stays null. The start panel and the counter are left as they were.
void GameUIManager::SetParts(UIStatusPanel* status, UIGameControlPanel* control, UIBossBattle* boss) {
    resolved_ = true;
    statusPanel_ = status;
    controlPanel_ = control;
    bossPanel_ = boss;
}

void GameUIManager::StartInitialize() {
    UITutorialGuide::HideShown();
    if (auto* s = Status()) s->StartInitialize();
    if (auto* c = Control()) c->StartInitialize();
    GameData* data = GameData::Instance();
    // A boss stage gets neither the world's music nor the start banner from here.
    if (data && data->CurrentStage != StageType::Boss) {
        const int world = static_cast<int>(data->CurrentWorld);
        // Odd worlds play BGM_1 and even ones BGM_2, so world 3 sounds like world 1.
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBGM(SoundLibrary::GROUP::BGM, world % 2 == 1 ? SoundLibrary::BGM::BGM_1 : SoundLibrary::BGM::BGM_2,
                           false);
        if (auto* banner = Start()) banner->Show(world, static_cast<int>(data->CurrentStage));
    }
    // The phone controls: the in-game interface makes them on a phone (they are a canvas of
    // their own, kept across scene changes) and readies them for each run.
    if (!joystick_ && Application::platform() == RuntimePlatform::Android)
        joystick_ = JoystickInput::CreatePersistentControls();
    // Needed on every run, because SetActive(false) also switches the controls off and
    // SetActive(true) does not bring them back.
    SetJoystickActive(true);
    if (JoystickInput* j = joystick_.Get()) j->Initialize();
}

void GameUIManager::SetJoystickActive(bool value) {
    if (JoystickInput* j = joystick_.Get()) j->SetActive(value);
}

void GameUIManager::SetActive(bool value) {
    gameObject().SetActive(value);
    // The controls are a canvas of their own, so deactivating this object would leave them on the
    // screen.
    if (!value) SetJoystickActive(false);
}

void GameUIManager::KillSwitch() {
    GameCtrl* ctrl = GameCtrl::Current();
    // Goes through the player's ordinary damage call; without a running game or a ball nothing
    // happens.
    if (Player* player = ctrl ? ctrl->GetPlayer() : nullptr) player->GetDamage(KillSwitchDamage);
}

namespace {
// Looked up afresh on each call, so no accessor keeps a pointer to an interface that has since
// gone.
GameUIManager* Current() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GameUI() : nullptr;
}
}  // namespace

UIStatusPanel* GameUIManager::CurrentStatus() {
    GameUIManager* g = Current();
    return g ? g->Status() : nullptr;
}
UIGameControlPanel* GameUIManager::CurrentControl() {
    GameUIManager* g = Current();
    return g ? g->Control() : nullptr;
}
namespace {
// The ball's end runs the control panel's game-over step; the debug kill switch goes through
// the interface while there is one.
const bool kBallHooked = (PlayerFeedback::SetGameOver([] {
    // The panel is looked up when the ball ends, not when the hook is set, so one registration
    // serves every interface that comes and goes.
    if (UIGameControlPanel* control = GameUIManager::CurrentControl()) control->GameOver();
}), PlayerFeedback::SetKillSwitch([] {
    GameUIManager* ui = GameObject::FindObjectOfType<GameUIManager>(true);
    if (ui) ui->KillSwitch();
    // Tells the caller whether an interface was there to take the kill.
    return ui != nullptr;
}), true);
}  // namespace

UIBossBattle* GameUIManager::CurrentBoss() {
    GameUIManager* g = Current();
    return g ? g->Boss() : nullptr;
}
void GameUIManager::SetCurrentJoystickActive(bool value) {
    if (GameUIManager* g = Current()) g->SetJoystickActive(value);
}
JoystickInput* GameUIManager::CurrentJoystick() {
    GameUIManager* g = Current();
    return g ? g->Joystick() : nullptr;
}
RegenerationCounter* GameUIManager::CurrentCounter() {
    GameUIManager* g = Current();
    return g ? g->Counter() : nullptr;
}

}  // namespace hamroll
