#pragma once
// A big arrow drawn in a tutorial map to point the way (blue or green). When it is built it sets
// its animation's integer "type" to the arrow's colour and fires "play".
#include "engine/core/Object.h"
#include "game/map/FlagKind.h"

namespace hamroll {

struct TutorialArrowDef {
    enum class ArrowType : int { BLUE = 0, GREEN = 1 };
    ArrowType arrowType = ArrowType::BLUE;
};

class TutorialArrow : public Component, public FlagKind<TutorialArrow, TutorialArrowDef> {
    HAMROLL_COMPONENT(TutorialArrow)
public:
    using ArrowType = TutorialArrowDef::ArrowType;
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<TutorialArrowDef>(
            "TutorialArrow", ",", {FlagLayout::Bind("arrowType", &TutorialArrowDef::arrowType).Range(0, 1)});
        return layout;
    }
    ArrowType arrowType() const { return def_.arrowType; }

    void Start() override;
    // Authored values: "arrowType".
    void Load(JsonReader& in) override { LoadFlags(in); }
};

}  // namespace hamroll
