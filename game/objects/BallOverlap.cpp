/*
 * Finds the ball by querying the "Player" layer with an unrotated box taken from a collider. All
 * and First share one box, and Hurt works through the colliders that All returns. Lander makes its
 * own query and then adds tests of motion and height.
 */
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

Box WorldBox(const BoxCollider2D& box) { return {Vector2(box.transform().position()) + box.offset(), ScaledSize(box)}; }
}  // namespace

Vector2 ScaledSize(const BoxCollider2D& box) {
    const Vector3 scale = box.transform().lossyScale();
    // The absolute value keeps the size positive on a mirrored object: width 2 under scale -1.5
    // gives 3.
    return {box.size().x * std::abs(scale.x), box.size().y * std::abs(scale.y)};
}

GameObject& ChildOrSelf(const Component& self, const std::string& path) {
    if (!path.empty())
        if (Transform* t = self.transform().Find(path)) return t->gameObject();
    return self.gameObject();
}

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
    // The Player may sit on a parent of the collider that was hit, so a collider counts as the
    // ball only when that search finds one.
    for (Collider2D* c : All(box))
        if (Player* ball = c->gameObject().GetComponentInParent<Player>()) {
            ball->GetDamage(damage);
            inside = true;
        }
    return inside;
}

Player* Lander(const BoxCollider2D& box) {
    const Vector2 at = box.transform().position();
    Collider2D* hit = Physics2D::OverlapBox(at, ScaledSize(box), 0, Layers::Mask({"Player"}));
    Player* ball = hit ? hit->gameObject().GetComponentInParent<Player>() : nullptr;
    // Each test rules out one way of not landing: rising or level motion, resting on ground, or a
    // centre not above the object. With the object at height 1, a ball at 1.2 moving at -3 passes,
    // while one at exactly 1 does not.
    if (!ball || ball->velocity().y >= 0 || ball->IsGrounded() || ball->transform().position().y <= at.y) return nullptr;
    return ball;
}

}  // namespace hamroll::BallOverlap
