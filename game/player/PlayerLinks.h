#pragma once
// What the ball needs from things of other subsystems, as small interfaces those classes
// implement. The ball finds them on the components of what it touches (dynamic_cast), so the
// player module does not depend on the monster or stage-object modules:
//   MonsterBase        implements IStompable      (stomp from above, or hurt)
//   JumpObject         implements ILauncher       (bounce off its top)
//   MovingObject       implements IRideable       (the ball rides it as a child)
//   KeyChainController implements IKeyChain       (trailing keys and apple, Player::keyEffect)
#include "engine/core/Math.h"

namespace hamroll {

// A monster the ball can land on.
class IStompable {
public:
    virtual ~IStompable() = default;
    // Its height one frame earlier (position y - velocity y x frame time).
    virtual float velocityCalculatedYPos() const = 0;
    // A stomp landed: a steppable monster loses 1 health and dies at 0 or less.
    virtual void CheckDead() = 0;
};

// A launcher: the ball bounces when its foot was above the launcher's top a frame earlier.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    // World position of the launcher's top.
    virtual Vector2 RootPosition() const = 0;
    // The ball bounced off it: sound and the "pressed" animation.
    virtual void JumpActive() = 0;
};

// A moving platform on layer "Floor": a ball standing on it becomes its child and rides along.
class IRideable {
public:
    virtual ~IRideable() = default;
};

// The chain of keys (and, in boss fights, the apple) trailing the ball.
class IKeyChain {
public:
    virtual ~IKeyChain() = default;
    // Wakes `count` more trailing keys; stops when none is left to wake.
    virtual void AddKey(int count) = 0;
    // Hides every key and the apple.
    virtual void ClearAll() = 0;
    // Wakes the apple.
    virtual void AddApple() = 0;
};

}  // namespace hamroll
