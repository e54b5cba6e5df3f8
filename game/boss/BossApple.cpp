/*
 * Runs an apple that travels to a random landing point, waits there and gives the ball a cannon
 * bullet on touch. Awake hides it, Throw shows and places it, and Update moves it until it lands.
 * The collider's enabled state marks it as takeable: off in flight, on from landing until it is
 * taken or thrown again.
 */
#include "game/boss/BossApple.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"
#include "game/player/Player.h"

namespace hamroll {

void BossApple::Load(JsonReader& in) {
    in.Read("appleThrowPositions", appleThrowPositions_);
    in.Read("appleGenerationYPos", appleGenerationYPos_);
    in.Read("speed", speed_);
    in.Read("arrow", arrowPath_);
    // With speed 0 the apple would hang in the air and not become takeable, so 15 is used instead.
    if (speed_ <= 0) {
        in.Fail("speed", "must be above 0");
        speed_ = 15;
    }
}

void BossApple::Awake() {
    // It stays listed while hidden; OnDestroy takes it off.
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    if (!arrowPath_.empty()) {
        Transform* t = transform().Find(arrowPath_);
        if (!t) Log::Error("apple \"", gameObject().name(), "\": \"", arrowPath_, "\" is not a child; left out");
        arrow_ = t ? &t->gameObject() : nullptr;
    }
    SetTakeable(false);
    // Placed in the map, it waits hidden for its first throw.
    gameObject().SetActive(false);
}

void BossApple::OnDestroy() { StageObjects::Delist(this); }

void BossApple::SetTakeable(bool value) {
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
    if (GameObject* a = arrow_.Get()) a->SetActive(value);
}

bool BossApple::IsTakeable() const {
    const BoxCollider2D* c = col_.Get();
    return gameObject().activeInHierarchy() && c && c->enabled();
}

bool BossApple::IsArrowShown() const {
    const GameObject* a = arrow_.Get();
    return a && a->activeInHierarchy();
}

void BossApple::Throw() {
    if (appleThrowPositions_.empty()) {
        Log::Error("apple \"", gameObject().name(), "\" has no landing points; not thrown");
        return;
    }
    gameObject().SetActive(true);
    SetTakeable(false);
    const auto& to = appleThrowPositions_[static_cast<size_t>(Random::Range(0, static_cast<int>(appleThrowPositions_.size())))];
    destination_ = {to[0], to[1]};
    // It starts at the landing point's x, so the path is vertical.
    transform().SetPosition({destination_.x, appleGenerationYPos_, 0});
    isMove_ = true;
}

void BossApple::Update() {
    BoxCollider2D* c = col_.Get();
    // Tested before the move, so an apple that lands in this Update can be taken from the next one
    // on.
    if (c && c->enabled()) {
        Collider2D* hit = BallOverlap::First(*c);
        Player* ball = hit ? hit->gameObject().GetComponentInParent<Player>() : nullptr;
        // A ball that already has a bullet leaves the apple lying for later.
        if (ball && !ball->isGetCannonBullet) {
            BossBattleManager::Effect(EffectLibrary::EffectType::TWINKLE_BIG, transform().position());
            ball->SetCannonBullet(true);
            if (BossBattleManager* fight = BossBattleManager::Current()) fight->ShowCannonLaunchNotice();
            SetTakeable(false);
            gameObject().SetActive(false);
            return;
        }
    }
    if (!isMove_) return;
    const float reach = speed_ * Time::deltaTime();
    const Vector3 p = transform().position();
    const Vector2 d = destination_ - Vector2(p);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // At speed 15 and a frame of 0.02 s the reach is 0.3, so it lands from 0.8 away. The margin
    // also keeps length above zero for the division below.
    if (length <= reach + 0.5f) {
        transform().SetPosition({destination_.x, destination_.y, 0});
        isMove_ = false;
        SetTakeable(true);
        return;
    }
    transform().SetPosition({p.x + d.x / length * reach, p.y + d.y / length * reach, 0});
}

}  // namespace hamroll
