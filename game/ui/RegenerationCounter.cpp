#include "game/ui/RegenerationCounter.h"

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Text.h"
#include "game/core/GameCtrl.h"
#include "game/player/Player.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

void RegenerationCounter::Load(JsonReader& in) {
    in.Read("counter", counterPath_);
    in.Read("marker", markerPath_);
}

std::string RegenerationCounter::Shown() const { return counter_ ? counter_->text() : ""; }

void RegenerationCounter::Count(std::function<void()> callback) {
    gameObject().SetActive(true);
    if (!counter_) counter_ = ui::FindPart<Text>(*this, counterPath_);
    // The marker sits over the ball: the room fills the in-game frame, so the ball's place in
    // the room is its place on the frame.
    GameCtrl* ctrl = GameCtrl::Current();
    if (Player* ball = ctrl ? ctrl->GetPlayer() : nullptr)
        if (Transform* m = transform().Find(markerPath_))
            if (auto* rt = m->gameObject().GetComponent<RectTransform>()) {
                m->gameObject().SetActive(true);
                Vector3 p = ball->transform().position();
                rt->SetAnchors({p.x / RenderSettings::kRoomWidth, p.y / RenderSettings::kRoomHeight});
                rt->SetAnchoredPosition({0, 0});
            }
    endCountCallback_ = std::move(callback);
    StartSequence(CountDown());
}

Sequence RegenerationCounter::CountDown() {
    counting_ = true;
    Time::SetTimeScale(0);
    for (int n = 3; n >= 1; --n) {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
        if (Text* t = counter_.Get()) t->SetText(std::to_string(n));
        co_await WaitRealtime(1.f);
    }
    Time::SetTimeScale(1);
    counting_ = false;
    std::function<void()> done = std::move(endCountCallback_);
    endCountCallback_ = nullptr;
    // The number hides; the object itself stays active, since this sequence runs on it.
    if (Transform* m = transform().Find(markerPath_)) m->gameObject().SetActive(false);
    if (done) done();
}

}  // namespace hamroll
