/*
 * Takes its speed from the flag fields and shows the guide at Start when its flag is on.
 */
#include "game/monsters/Monster_Slime.h"

#include "engine/core/Json.h"

namespace hamroll {

void Monster_Slime::Load(JsonReader& in) {
    MonsterBase::Load(in);
    LoadFlags(in);
    // Set after both loads, so the flag value replaces the base's.
    hspeed_ = def_.hspeed;
    in.Read("GuideIcon", guidePath_);
}

void Monster_Slime::Awake() {
    MonsterBase::Awake();
    guideIcon_ = Child(guidePath_);
}

void Monster_Slime::Start() {
    MonsterBase::Start();
    if (!def_.IsGuideOn) return;
    Trigger("Stand");
    if (GameObject* icon = guideIcon_.Get()) icon->SetActive(true);
}

}  // namespace hamroll
