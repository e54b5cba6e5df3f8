/*
 * Steers the ball from the touches on a phone. Update stops unless InputLive allows it, picks the
 * player that was set or else StagePlayer's, and hands it to TouchCheck, which turns fingers into
 * steering steps.
 */
#include "game/player/UITouchMove.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameCtrl.h"
#include "game/player/Player.h"

namespace hamroll {

namespace {
// fallback is a copy that doubles as the result: the reads write over it, so a rectangle missing
// from the template comes back unchanged.
Rect ReadRect(JsonReader& in, const char* name, Rect fallback) {
    const Json* v = in.Get(name);
    if (!v) return fallback;
    if (!v->is_object()) { in.Fail(name, "must be an object with x, y, width and height"); return fallback; }
    JsonReader r = in.Child(name);
    r.Read("x", fallback.x);
    r.Read("y", fallback.y);
    r.Read("width", fallback.width);
    r.Read("height", fallback.height);
    return fallback;
}
}  // namespace

void UITouchMove::RegisterComponent() { ComponentRegistry::Register<UITouchMove>(); }

void UITouchMove::SetPlayer(Player* player) { player_ = player; }

bool UITouchMove::InputLive() {
    RuntimePlatform platform = Application::platform();
    if (platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhone) return false;
    GameCtrl* ctrl = GameCtrl::Current();
    // Without a GameCtrl there is no pause to respect, so input is live.
    return !(ctrl && ctrl->IsPause());
}

Player* UITouchMove::StagePlayer() {
    if (GameCtrl* ctrl = GameCtrl::Current())
        if (Player* p = ctrl->GetPlayer()) return p;
    return GameObject::FindObjectOfType<Player>();
}

void UITouchMove::TouchCheck(Player& player) {
    const int count = Input::touchCount();
    if (count == 0) {
        // The explicit 0 tells the ball that no finger is steering.
        player.CheckMobileInput(0);
        return;
    }
    Camera* camera = Camera::main();
    const float half = (camera ? camera->pixelRect().width : static_cast<float>(Input::screenSize().x)) / 2;
    // On a view 1080 wide half is 540: x 539 sends -1, x 540 sends 1, and a finger on each side
    // sends both.
    for (int i = 0; i < count; ++i) player.CheckMobileInput(Input::GetTouch(i).position.x < half ? -1.0f : 1.0f);
}

void UITouchMove::Update() {
    if (!InputLive()) return;
    Player* player = player_ ? player_.Get() : StagePlayer();
    if (player) TouchCheck(*player);
}

void UITouchMove::Load(JsonReader& in) {
    leftArea = ReadRect(in, "leftArea", leftArea);
    rightArea = ReadRect(in, "rightArea", rightArea);
}

}  // namespace hamroll
