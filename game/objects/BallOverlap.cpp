#include "game/objects/BallOverlap.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/player/Player.h"

namespace hamroll::BallOverlap {

namespace {
struct Box {
    Vector2 center, size;
};

Box WorldBox(const BoxCollider2D& box) {
    const Transform& t = box.transform();
    const Vector3 scale = t.lossyScale();
    return {Vector2(t.position()) + box.offset(), {box.size().x * std::abs(scale.x), box.size().y * std::abs(scale.y)}};
}
}  // namespace

std::vector<Collider2D*> All(const BoxCollider2D& box) {
    const Box b = WorldBox(box);
    return Physics2D::OverlapBoxAll(b.center, b.size, 0, Layers::Mask({"Player"}));
}

Collider2D* First(const BoxCollider2D& box) {
    const Box b = WorldBox(box);
    return Physics2D::OverlapBox(b.center, b.size, 0, Layers::Mask({"Player"}));
}

bool Hurt(const BoxCollider2D& box, int damage) {
    bool inside = false;
    for (Collider2D* c : All(box))
        if (Player* ball = c->gameObject().GetComponentInParent<Player>()) {
            ball->GetDamage(damage);
            inside = true;
        }
    return inside;
}

}  // namespace hamroll::BallOverlap
