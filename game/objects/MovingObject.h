#pragma once
// A moving platform on layer "Floor": it moves by its speed, turns back (both components) at
// walls, and wraps round the screen's edges like the ball. A ball standing on it becomes its
// child and rides along. Its flag text is "speedX,speedY", e.g. 2,0; a field that is not a
// number reads as 0.
//   MovingSpike  the same path, hurting the ball it touches.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/map/FlagKind.h"
#include "game/player/PlayerLinks.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class BoxCollider2D;
class Rigidbody2D;

struct MovingDef {
    float speedX = 0;
    float speedY = 0;
    static std::vector<FlagLayout::Field> Fields() {
        return {FlagLayout::Bind("speedX", &MovingDef::speedX), FlagLayout::Bind("speedY", &MovingDef::speedY)};
    }
};

// The path shared by moving platforms and moving spikes.
class MovingPath : public Component {
public:
    // The current velocity (the authored speed, reversed at each wall).
    Vector2 CacheSpeed() const { return cacheSpeed_; }

    void Awake() override;
    void Start() override;
    void Update() override { Move(); }

protected:
    // Move by cacheSpeed, turn back at a wall (never staying inside it), wrap at the edges.
    void Move();

    Vector2 cacheSpeed_;
    Ref<Rigidbody2D> rb2d_;
    Ref<BoxCollider2D> col_;
    RoomWrap room_;
};

class MovingObject : public MovingPath, public FlagKind<MovingObject, MovingDef>, public IRideable {
    HAMROLL_COMPONENT(MovingObject)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<MovingDef>("MovingObject", ",", MovingDef::Fields());
        return layout;
    }
    // cacheSpeed = the authored speed.
    void Setup() { cacheSpeed_ = {def_.speedX, def_.speedY}; }
    void Awake() override;
    void OnDestroy() override;
    void Load(JsonReader& in) override { LoadFlags(in); }

protected:
    void OnFlagsSet() override { Setup(); }
};

class MovingSpike : public MovingPath, public FlagKind<MovingSpike, MovingDef> {
    HAMROLL_COMPONENT(MovingSpike)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<MovingDef>("MovingSpike", ",", MovingDef::Fields());
        return layout;
    }
    void Setup() { cacheSpeed_ = {def_.speedX, def_.speedY}; }
    // Moves, then hurts the ball it touches.
    void Update() override;
    void Load(JsonReader& in) override { LoadFlags(in); }

protected:
    void OnFlagsSet() override { Setup(); }
};

}  // namespace hamroll
