#pragma once
// One sprite of the key chain trailing the ball (a key, or the apple of a boss fight). It replays
// the path of the thing in front of it (its leader: the ball or the element before it)
// `followDelay` seconds of game time late: each frame in which it is farther than
// `distanceCheck` from its leader it schedules a move to the leader's position of that frame;
// once it is within `distanceCheck` it drops every pending move and rests.
#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class SpriteRenderer;

class KeyChainElement : public Component {
    HAMROLL_COMPONENT(KeyChainElement)
public:
    // Its leader, delay (seconds) and resting distance (world units).
    void Setup(Transform* follower, float delay, float distance);
    // Shown at its leader's position; the sprite appears two frames later, so it is never seen
    // where it was when it was last hidden.
    void WakeUp();
    void Hide();
    bool IsAwake() const { return gameObject().activeSelf(); }
    bool IsSpriteVisible() const;
    size_t PendingMoves() const { return pending_.size(); }
    Transform* Follower() const { return follower_ ? &follower_->transform() : nullptr; }

    float followDelay = 1;
    float distanceCheck = 1;

    void Awake() override;
    void LateUpdate() override;
    // Authored values: "sprite" (child path of the sprite; the object's own when empty).
    void Load(JsonReader& in) override;

private:
    struct Move {
        double at;  // game time
        Vector3 position;
    };
    Vector3 LeaderPosition() const;

    Ref<GameObject> follower_;
    Ref<SpriteRenderer> ren_;
    std::string spritePath_;
    std::deque<Move> pending_;
    int64_t showAtFrame_ = 0;
};

}  // namespace hamroll
