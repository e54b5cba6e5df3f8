#pragma once
// One link of a Tentacle. Every frame it moves towards its head (the next link, or the
// tentacle's target for the last one) by at most `speed` x frame time, then keeps within `gap`
// of its tail (the link before it, or the tentacle itself for the first one), and turns its
// sprite to the direction from its tail to itself (degrees, 0 along +x). So the chain trails
// its target and never stretches further than one gap per link.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class TentacleSegment : public Component {
    HAMROLL_COMPONENT(TentacleSegment)
public:
    // Set up by the tentacle when it is first enabled.
    void Setup(Transform* root, Transform* tail, Transform* head, float gap, float speed);
    void SetGap(float value) { gap_ = value; }
    float Gap() const { return gap_; }
    // The direction from the tail to this link at the last step, degrees 0 .. 360.
    float Direction() const { return direction_; }

    void Awake() override;
    void Update() override;
    // Authored values: "sprite" (child path of the object turned; "" is this object).
    void Load(JsonReader& in) override;

private:
    float gap_ = 2;
    float speed_ = 15;
    float direction_ = 0;
    std::string spritePath_;
    Ref<GameObject> root_, tail_, head_, sprite_;
};

}  // namespace hamroll
