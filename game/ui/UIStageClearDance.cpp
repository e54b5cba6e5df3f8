#include "game/ui/UIStageClearDance.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderJson.h"
#include "game/core/GameData.h"
#include "game/ui/UIParts.h"

namespace hamroll {

void UIStageClearDance::Load(JsonReader& in) {
    in.Read("body", bodyPath_);
    ReadVector2(in, "adventurePosition", adventurePosition_);
    in.Read("adventureScale", adventureScale_);
    if (!(adventureScale_ > 0)) {
        in.Fail("adventureScale", "must be above 0");
        adventureScale_ = 1;
    }
}

void UIStageClearDance::Awake() {
    if (auto* own = GetComponent<RectTransform>()) homePosition_ = own->anchoredPosition();
    if (RectTransform* rt = ui::FindPart<RectTransform>(*this, bodyPath_)) {
        body_ = rt;
        restPosition_ = rt->anchoredPosition();
        restSize_ = rt->sizeDelta();
    }
}

void UIStageClearDance::PlayAnimation() {
    auto* animator = GetComponent<Animator>();
    if (!animator) return;
    const GameData* data = GameData::Instance();
    animator->SetInteger("HamsterIndex", data ? data->CurrentHamsterIndex() : 0);
    animator->SetTrigger("Play");
    animator->Advance(Time::unscaledDeltaTime());
    Pose();
}

void UIStageClearDance::SetAdventureLayout(bool on) {
    if (auto* own = GetComponent<RectTransform>()) own->SetAnchoredPosition(on ? adventurePosition_ : homePosition_);
    scale_ = on ? adventureScale_ : 1.0f;
    Pose();
}

void UIStageClearDance::LateUpdate() { Pose(); }

void UIStageClearDance::Pose() {
    RectTransform* rt = body_.Get();
    if (!rt) return;
    const Vector3 p = rt->transform().localPosition();
    const Vector3 s = rt->transform().localScale();
    rt->SetAnchoredPosition({restPosition_.x + p.x * scale_, restPosition_.y + p.y * scale_});
    rt->SetSizeDelta({restSize_.x * s.x * scale_, restSize_.y * s.y * scale_});
}

}  // namespace hamroll
