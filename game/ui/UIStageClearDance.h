#pragma once
// The hamster dancing on the stage-clear popup. Its Animator ("Animations/UI/StageClearDance")
// picks the current hamster's dance by the integer "HamsterIndex" on the trigger "Play". The
// screen layer places rectangles by their anchored position, so the position (canvas pixels)
// the dance gives its picture is carried over to the picture's rectangle each frame; the
// dance's scale is drawn by the picture's transform about its pivot, the bottom edge, so a
// squash keeps its feet on the floor.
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
    // Where the results leave room: beside the star marks (its authored place), above the time
    // of a tutorial (no marks), or below the adventure results, which fill the marks' space;
    // there it dances smaller, moves and all.
    enum class Layout { Stars, Tutorial, Adventure };
    void SetLayout(Layout layout);

    // Authored values: "body" (child path of the dancing picture, default "Body"),
    // "tutorial" and "adventure", each {"position": {x, y}, "scale": s} (scale above 0,
    // default 1): its place and size in those results.
    void Load(JsonReader& in) override;
    void Awake() override;
    void LateUpdate() override;

private:
    void Pose();
    std::string bodyPath_ = "Body";
    Ref<RectTransform> body_;
    struct Place {
        Vector2 position;
        float scale = 1;
    };
    Place places_[3];
    Vector2 restPosition_, restSize_;
    float scale_ = 1;
};

}  // namespace hamroll
