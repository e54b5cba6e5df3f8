/*
 * Moves one sprite along its leader's path with a delay, using a queue of timed positions. Setup
 * names the leader, WakeUp places the element there with its sprite still off, and LateUpdate then
 * shows the sprite, queues new positions and applies those that are due. Hide empties the queue,
 * so a later WakeUp starts afresh.
 */
#include "game/player/KeyChainElement.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace hamroll {

void KeyChainElement::Load(JsonReader& in) { in.Read("sprite", spritePath_); }

void KeyChainElement::Awake() {
    Transform* t = spritePath_.empty() ? &transform() : transform().Find(spritePath_);
    if (t) ren_ = t->gameObject().GetComponent<SpriteRenderer>();
}

void KeyChainElement::Setup(Transform* leader, float delay, float distance) {
    follower_ = leader ? &leader->gameObject() : nullptr;
    followDelay = delay;
    distanceCheck = distance;
}

Vector3 KeyChainElement::LeaderPosition() const {
    const GameObject* leader = follower_.Get();
    // Without a leader the element's own position is returned, so the distance is 0 and it rests.
    return leader ? leader->transform().position() : transform().position();
}

void KeyChainElement::WakeUp() {
    gameObject().SetActive(true);
    pending_.clear();
    Vector3 at = LeaderPosition();
    // Only x and y come from the leader; the element keeps its own depth.
    at.z = transform().position().z;
    transform().SetPosition(at);
    // The sprite may not have been looked up yet, and it must be known before it can be switched
    // off.
    if (!ren_) Awake();
    if (SpriteRenderer* r = ren_.Get()) r->SetEnabled(false);
    showAtFrame_ = Time::frameCount() + 2;
}

void KeyChainElement::Hide() {
    if (SpriteRenderer* r = ren_.Get()) r->SetEnabled(false);
    pending_.clear();
    gameObject().SetActive(false);
}

bool KeyChainElement::IsSpriteVisible() const {
    const SpriteRenderer* r = ren_.Get();
    return IsAwake() && r && r->enabled();
}

void KeyChainElement::LateUpdate() {
    if (SpriteRenderer* r = ren_.Get(); r && !r->enabled() && Time::frameCount() >= showAtFrame_) r->SetEnabled(true);
    const double now = Time::time();
    const Vector3 here = transform().position();
    const Vector3 leader = LeaderPosition();
    const float dx = leader.x - here.x, dy = leader.y - here.y;
    // Squared compare: at distanceCheck 0.55, an offset of (0.3, 0.4) gives 0.25, below 0.3025, so
    // the element rests.
    if (dx * dx + dy * dy < distanceCheck * distanceCheck) {
        pending_.clear();
    } else if (pending_.empty() || pending_.back().position.x != leader.x || pending_.back().position.y != leader.y) {
        pending_.push_back({now + followDelay, {leader.x, leader.y, here.z}});
    }
    // The moves that are due, the last of them wins.
    bool moved = false;
    Vector3 to = here;
    // After a slow frame several moves can be due at once; the skipped ones are dropped, so the
    // element does not fall further behind.
    while (!pending_.empty() && pending_.front().at <= now) {
        to = pending_.front().position;
        pending_.pop_front();
        moved = true;
    }
    if (moved) transform().SetPosition(to);
}

}  // namespace hamroll
