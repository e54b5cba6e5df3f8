#pragma once
// The slime: a walker like the snail. In a tutorial map its guide is on: it stands ("Stand")
// with its GuideIcon shown over it, a marker that says "land on this".
//
// Flag text: "hspeed,IsGuideOn", e.g. "1.5,False"; a text with only the speed keeps the
// authored IsGuideOn.
#include "engine/core/Ref.h"
#include "game/map/FlagKind.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

struct SlimeDef {
    float hspeed = 1;
    bool IsGuideOn = false;
};

class Monster_Slime : public MonsterBase, public FlagKind<Monster_Slime, SlimeDef> {
    HAMROLL_COMPONENT(Monster_Slime)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<SlimeDef>(
            "Monster_Slime", ",",
            {FlagLayout::Bind("hspeed", &SlimeDef::hspeed), FlagLayout::Bind("IsGuideOn", &SlimeDef::IsGuideOn).Optional()});
        return layout;
    }

    bool IsGuideOn() const { return def_.IsGuideOn; }
    GameObject* GuideIcon() const { return guideIcon_.Get(); }

    void Awake() override;
    void Start() override;
    // Authored values: MonsterBase's, the flag fields and "GuideIcon" (child path).
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { hspeed_ = def_.hspeed; }

private:
    Ref<GameObject> guideIcon_;
    std::string guidePath_;
};

}  // namespace hamroll
