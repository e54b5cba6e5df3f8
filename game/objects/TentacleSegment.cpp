/*
 * Moves one link in two stages: a limited step towards the head, then a pull back to within the
 * gap of the tail. The tail stage comes last, so the gap wins when the head is out of reach. Setup
 * supplies both neighbours, and a missing one simply skips its stage.
 */
#include "game/objects/TentacleSegment.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/core/MathExtension.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

void TentacleSegment::Load(JsonReader& in) { in.Read("sprite", spritePath_); }

void TentacleSegment::Awake() { sprite_ = &BallOverlap::ChildOrSelf(*this, spritePath_); }

void TentacleSegment::Setup(Transform* root, Transform* tail, Transform* head, float gapValue, float speedValue) {
    root_ = root ? &root->gameObject() : nullptr;
    tail_ = tail ? &tail->gameObject() : nullptr;
    head_ = head ? &head->gameObject() : nullptr;
    gap_ = gapValue;
    speed_ = speedValue;
}

void TentacleSegment::Update() {
    Vector3 p = transform().position();
    if (GameObject* head = head_.Get()) {
        const Vector2 to = Vector2(head->transform().position()) - Vector2(p);
        const float step = speed_ * Time::deltaTime();
        const float length = to.Magnitude();
        // At speed 15 and a 0.02 s frame the step is 0.3: a head 3 units away scales the vector by
        // 0.1, while one within 0.3 is reached exactly. Zero length takes the first branch,
        // avoiding a division by zero.
        const Vector2 move = length <= step || length == 0 ? to : to * (step / length);
        p = {p.x + move.x, p.y + move.y, 0};
    }
    if (GameObject* tail = tail_.Get()) {
        const Vector2 from = tail->transform().position();
        const Vector2 away = Vector2(p) - from;
        direction_ = MathExtension::PointDirection(from, Vector2(p), true);
        // With gap 2, a link 3 units along +x from its tail is set back to 2; one that is nearer
        // stays put.
        if (away.Magnitude() > gap_) {
            const Vector2 placed = from + MathExtension::Lengthdir_xy(gap_, direction_);
            p = {placed.x, placed.y, 0};
        }
    }
    transform().SetPosition(p);
    if (GameObject* s = sprite_.Get()) s->transform().SetRotation(Quaternion::AngleZ(direction_));
}

}  // namespace hamroll
