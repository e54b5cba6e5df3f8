/*
 * Places a dancing picture for one of three result layouts and carries its animated movement over
 * to its rectangle. Awake records the resting place and size, SetLayout picks the panel's position
 * and the scale, and PlayAnimation starts the dance. All of them, and each late update, end in the
 * same Pose step, which works from the resting values.
 */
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
    const std::pair<const char*, Layout> named[] = {{"tutorial", Layout::Tutorial}, {"adventure", Layout::Adventure}};
    for (const auto& [name, layout] : named) {
        // A layout that is not authored keeps its default place, with scale 1.
        if (!in.Has(name)) continue;
        JsonReader place = in.Child(name);
        Place& p = places_[static_cast<int>(layout)];
        ReadVector2(place, "position", p.position);
        // Written as a negation so that a value that is not a number is refused as well.
        if (place.Read("scale", p.scale) && !(p.scale > 0)) {
            place.Fail("scale", "must be above 0");
            p.scale = 1;
        }
    }
}

void UIStageClearDance::Awake() {
    // Kept because SetLayout overwrites the panel's position; this is how the star layout gets
    // back to its authored place.
    if (auto* own = GetComponent<RectTransform>()) places_[static_cast<int>(Layout::Stars)].position = own->anchoredPosition();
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
    // Moves the animator on at once, so that Pose reads the new dance and not the pose left from
    // before.
    animator->Advance(Time::unscaledDeltaTime());
    Pose();
}

void UIStageClearDance::SetLayout(Layout layout) {
    const Place& p = places_[static_cast<int>(layout)];
    if (auto* own = GetComponent<RectTransform>()) own->SetAnchoredPosition(p.position);
    scale_ = p.scale;
    Pose();
}

void UIStageClearDance::LateUpdate() { Pose(); }

void UIStageClearDance::Pose() {
    RectTransform* rt = body_.Get();
    if (!rt) return;
    // The dance's scale is drawn by the picture's own transform, about its pivot.
    const Vector3 p = rt->transform().localPosition();
    // Starts from the resting place each time, so offsets never add up over frames. With rest x
    // 10, an animated x of 40 and scale 0.5, the picture stands at 30.
    rt->SetAnchoredPosition({restPosition_.x + p.x * scale_, restPosition_.y + p.y * scale_});
    rt->SetSizeDelta({restSize_.x * scale_, restSize_.y * scale_});
}

}  // namespace hamroll
