#pragma once
// An invisible marker placed in a tutorial map: when its map is built in play it starts the
// tutorial guide of its tutorialIndex (GameCtrl::ShowTutorial), once per build of the map.
#include "engine/core/Object.h"
#include "game/map/FlagKind.h"

namespace hamroll {

struct TutorialGuideTriggerDef {
    int tutorialIndex = 0;
};

class TutorialGuideTrigger : public Component, public FlagKind<TutorialGuideTrigger, TutorialGuideTriggerDef> {
    HAMROLL_COMPONENT(TutorialGuideTrigger)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<TutorialGuideTriggerDef>(
            "TutorialGuideTrigger", ",",
            {FlagLayout::Bind("tutorialIndex", &TutorialGuideTriggerDef::tutorialIndex).Range(0, 99)});
        return layout;
    }
    int tutorialIndex() const { return def_.tutorialIndex; }

    void Start() override;
    // Authored values: "tutorialIndex".
    void Load(JsonReader& in) override { LoadFlags(in); }
};

}  // namespace hamroll
