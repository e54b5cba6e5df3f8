/*
 * Moves platforms and spikes in straight lines, one step per frame: advance by the velocity, push
 * out of a Ground wall and reverse, then wrap at the room's edges. Both kinds share that step, and
 * the spike tests the ball against its collider afterwards, at its new place. Platforms also stay
 * enlisted in StageObjects from Awake to OnDestroy.
 */
#include "game/objects/MovingObject.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

void MovingPath::Awake() {
    rb2d_ = GetComponent<Rigidbody2D>();
    col_ = GetComponent<BoxCollider2D>();
    room_.Find();
}

void MovingPath::Start() { room_.Find(); }

void MovingPath::Move() {
    const float dt = Time::deltaTime();
    Vector3 p = transform().position() + Vector3{cacheSpeed_.x * dt, cacheSpeed_.y * dt, 0};
    transform().SetPosition(p);

    if (BoxCollider2D* c = col_.Get()) {
        const Vector2 size = BallOverlap::ScaledSize(*c);
        const Vector2 center = Vector2(p) + c->offset();
        // Full width but half height: a floor or ceiling the box merely slides along lies outside
        // the band and does not turn it back.
        const Vector2 band{size.x, size.y * 0.5f};
        Collider2D* wall = Physics2D::OverlapBox(center + cacheSpeed_ * dt, band, 0, Layers::Mask({"Ground"}));
        if (wall && wall != c) {
            // Out of the deepest overlap with the wall, then one step back the way it came.
            if (const std::optional<Vector2> push = ShapeMath::DeepestPushOut(ConvexShape::Box(center, size), wall->WorldShapes())) {
                // With speed 2 and a 0.02 s frame the step is 0.04, so a push of -0.1 shifts x by
                // -0.14. Without an overlap there is no push, and the velocity is kept until a
                // later frame.
                p += Vector3{push->x - cacheSpeed_.x * dt, push->y - cacheSpeed_.y * dt, 0};
                transform().SetPosition(p);
                cacheSpeed_ = -cacheSpeed_;
            }
        }
    }

    if (!room_.Measure(transform().position())) return;
    Vector3 wrapped;
    if (room_.Wrapped(&wrapped)) transform().SetPosition({wrapped.x, wrapped.y, 0});
}

void MovingObject::Awake() {
    MovingPath::Awake();
    StageObjects::Enlist(this);
}

void MovingObject::OnDestroy() { StageObjects::Delist(this); }

void MovingSpike::Update() {
    Move();
    BoxCollider2D* c = col_.Get();
    if (c && c->enabled()) BallOverlap::Hurt(*c);
}

}  // namespace hamroll
