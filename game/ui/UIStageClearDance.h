#pragma once
// The hamster dancing on the stage-clear popup. Its Animator ("Animations/UI/StageClearDance")
// picks the current hamster's dance by the integer "HamsterIndex" on the trigger "Play". The
// screen layer draws rectangles, not transforms, so the position (canvas pixels) and scale the
// dance gives its picture are carried over to the picture's rectangle each frame: the picture
// stands on its bottom edge, so a squash keeps its feet on the floor.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class RectTransform;

class UIStageClearDance : public Component {
    HAMROLL_COMPONENT(UIStageClearDance)
public:
    // Starts the current hamster's dance, its first frame posed at once.
    void PlayAnimation();
    // Adventure results fill the space beside the star marks: the dance then moves to its
    // adventure place, smaller, moves and all.
    void SetAdventureLayout(bool on);

    // Authored values: "body" (child path of the dancing picture, default "Body"),
    // "adventurePosition" {x, y} and "adventureScale" (its place and size in adventure results).
    void Load(JsonReader& in) override;
    void Awake() override;
    void LateUpdate() override;

private:
    void Pose();
    std::string bodyPath_ = "Body";
    Ref<RectTransform> body_;
    Vector2 restPosition_, restSize_, homePosition_, adventurePosition_;
    float adventureScale_ = 1;
    float scale_ = 1;
};

}  // namespace hamroll
