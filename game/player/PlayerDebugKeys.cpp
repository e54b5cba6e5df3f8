/*
 * Gives developers keys that act on the ball through its ordinary entry points, plus a status line
 * in the debug overlay. A frame hook flips the overlay, and the component's update acts on its own
 * keys only while that overlay is visible. Awake stores the handle of the status line and
 * OnDestroy gives it back, so the two must stay paired.
 */
#include "game/player/PlayerDebugKeys.h"

#include <cstdio>

#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/DebugOverlay.h"
#include "game/core/GameData.h"
#include "game/player/JoystickInput.h"
#include "game/player/Player.h"
#include "game/player/PlayerFeedback.h"
#include "game/save/SaveData.h"

namespace hamroll {

void PlayerDebugKeys::RegisterComponent() { ComponentRegistry::Register<PlayerDebugKeys>(); }

namespace {
class OverlayKeyHook : public FrameHook {
public:
    void BeginFrame() override {
        if (Input::GetKeyDown(KeyCode::F3)) DebugOverlay::Toggle();
    }
};
}  // namespace

void PlayerDebugKeys::InstallOverlayKey() {
    // Static because the runtime is handed its address; repeated calls pass the same object.
    static OverlayKeyHook hook;
    Input::Install();
    Runtime::AddHook(&hook);
}

void PlayerDebugKeys::Awake() {
    Ref<Player> ball = GetComponent<Player>();
    // The closure keeps a Ref and resolves it at each call, so a ball that is gone yields an empty
    // line.
    overlayLine_ = DebugOverlay::AddLine([ball] {
        Player* p = ball.Get();
        if (!p) return std::string();
        char text[160];
        std::snprintf(text, sizeof text, "ball v(%.2f, %.2f) top %.1f %s%s%s%s", p->velocity().x, p->velocity().y,
                      p->speed(), p->IsGrounded() ? "grounded" : "air", p->isInvincible ? " invincible" : "",
                      p->isBoost() ? " boost" : "", p->debuffSpeed() > 0 ? " slowed" : "");
        return std::string(text);
    });
}

void PlayerDebugKeys::OnDestroy() {
    // -1 means no line is held; resetting to it keeps a second call from removing the handle
    // twice.
    if (overlayLine_ >= 0) DebugOverlay::RemoveLine(overlayLine_);
    overlayLine_ = -1;
}

void PlayerDebugKeys::Update() {
    if (!DebugOverlay::visible()) return;
    Player* player = GetComponent<Player>();
    if (!HAMROLL_ENSURE(player, "ball's debug keys on an object without the ball")) return;
    if (Input::GetKeyDown(KeyCode::F5)) player->GetDamage(1);
    if (Input::GetKeyDown(KeyCode::F6)) {
        // The damage is only the fallback for when KillSwitch returns false, and GetDamage ignores
        // it while the ball is invincible.
        if (!PlayerFeedback::KillSwitch()) player->GetDamage(KillSwitchDamage);
    }
    if (Input::GetKeyDown(KeyCode::F7)) ToggleControlScheme();
}

void PlayerDebugKeys::ToggleControlScheme() {
    using MoveType = OptionDataParameter::MoveType;
    GameData* data = GameData::Instance();
    SaveData* save = data ? data->Save() : nullptr;
    JoystickInput* joystick = GameObject::FindObjectOfType<JoystickInput>(true);
    // The saved option wins over the joystick's own state. With neither present, Touch is assumed,
    // so the switch yields Joystick and is merely logged.
    MoveType now = save ? save->GetMoveType() : (joystick ? joystick->moveType() : MoveType::Touch);
    MoveType next = now == MoveType::Touch ? MoveType::Joystick : MoveType::Touch;
    if (save) {
        save->SetMoveType(next);
        save->SaveOption();
    }
    if (joystick) {
        // The record already holds the new scheme here; without one, the joystick is told directly
        // and nothing is saved.
        if (save) joystick->Initialize();
        else joystick->SetMoveType(next);
    }
    Log::Info("control scheme: ", next == MoveType::Touch ? "two-hand touch" : "one-hand joystick");
}

}  // namespace hamroll
