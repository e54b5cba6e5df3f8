#pragma once
// The apple a boss throws into the arena as the cannon's ammunition. Throw drops it from the
// authored height onto one of its landing points, picked at random; landed, it shows its arrow
// and waits for the ball, which takes it unless it already carries one (the apple then trails
// the ball, and the first cannon shows its arrow). Hidden, falling, landed, taken.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class BoxCollider2D;

class BossApple : public Component {
    HAMROLL_COMPONENT(BossApple)
public:
    void Throw();
    bool IsMove() const { return isMove_; }
    // Landed and waiting for the ball.
    bool IsTakeable() const;
    bool IsArrowShown() const;
    Vector2 Destination() const { return destination_; }
    const std::vector<std::array<float, 2>>& ThrowPositions() const { return appleThrowPositions_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Authored values: "appleThrowPositions" (a list of [x, y] landing points in the room),
    // "appleGenerationYPos" (the height a throw starts from), "speed" (units per second), child
    // path "arrow". The apple starts hidden.
    void Load(JsonReader& in) override;

private:
    void SetTakeable(bool value);

    Ref<BoxCollider2D> col_;
    Ref<GameObject> arrow_;
    std::vector<std::array<float, 2>> appleThrowPositions_;
    float appleGenerationYPos_ = 34;
    float speed_ = 15;
    Vector2 destination_;
    bool isMove_ = false;
    std::string arrowPath_;
};

}  // namespace hamroll
