/*
 * Drives the boss through a loop of steps written as one coroutine, where GoTo names the next step
 * and phase_ counts the rounds. RingOut stores the ring it fires in currentBullet_ and the ball's
 * place in targetPosition_, and Launch uses both to send that ring off. CastWeb fills webPool_,
 * and Pelt counts fans until the web is recalled or the air is cleared. Bullets are checked again
 * after waits, since they can leave play meanwhile.
 */
#include "game/boss/Boss_BigSpider.h"

#include "engine/core/Time.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossBullet_Spin.h"
#include "game/core/GameCtrl.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"

namespace hamroll {

void Boss_BigSpider::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
}

void Boss_BigSpider::ResetCounters() {
    BossMonsterBase::ResetCounters();
    // Set after the base's reset, so this value stands whatever the base assigns.
    lineCreationTime_ = 1.2f;
    spinBullets_.clear();
    for (BossBullet_Spin* b : StageObjects::All<BossBullet_Spin>()) spinBullets_.emplace_back(b);
    currentBullet_ = nullptr;
    webPool_.clear();
}

BossBullet_Spin* Boss_BigSpider::FreeRing() const {
    for (const Ref<BossBullet_Spin>& r : spinBullets_)
        if (BossBullet_Spin* b = r.Get(); b && !b->IsFlying()) return b;
    return nullptr;
}

// A pooled bullet is handed out again once back: a web shot that has left (or been cleared)
// may since be someone else's bullet, so only those still out as webs are the web's.
static bool StillWeb(const BulletBase* b) {
    return b && b->gameObject().activeInHierarchy() && b->currentType() == BulletLibrary::BulletType::WEB_INFINITY;
}

std::vector<BulletBase*> Boss_BigSpider::Web() const {
    std::vector<BulletBase*> out;
    for (const Ref<BulletBase>& r : webPool_)
        if (StillWeb(r.Get())) out.push_back(r.Get());
    return out;
}

void Boss_BigSpider::RecallWeb() {
    // Web() returns a separate list already filtered by StillWeb, so a pooled bullet now serving
    // another shot is left alone.
    for (BulletBase* b : Web()) b->ReturnToPool();
    webPool_.clear();
}

Sequence Boss_BigSpider::RunStep(int s) {
    switch (s) {
        case Spin:
            co_await WaitSeconds(0.5f);
            Act(1);
            co_await NextBeat();
            GoTo(RingOut, phase_);
            break;
        case RingOut: {
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
            const Vector2 at = Position();
            currentBullet_ = FreeRing();
            if (BossBullet_Spin* ring = currentBullet_.Get()) ring->Fire(0, 0, {at.x, at.y, 0});
            // phase_ runs from 0 to 3 here, so the first volley starts at 0, 30, 60 or 90 degrees.
            // The second starts 60 further on and fills the gaps: 0, 120, 240, then 60, 180, 300.
            const float turn = 30.0f * static_cast<float>(phase_);
            FireRing(BulletType::TRIANGLE_PASS, 6, turn, 120, 3, at);
            co_await WaitSeconds(0.5f);
            FireRing(BulletType::TRIANGLE_PASS, 6, 60 + turn, 120, 3, Position());
            Act(2);
            co_await Aim();
            // The aim point is fixed here. Launch steers by TargetPosition() and does not read the
            // ball's place again, so a ball that moves on can dodge.
            targetPosition_ = BallPosition();
            HideLine();
            GoTo(Launch, phase_);
            break;
        }
        case Launch:
            Act(3);
            co_await NextBeat();
            // RingOut may have found no free ring, or the ring may have stopped flying during the
            // waits; the motion then plays without a launch.
            if (BossBullet_Spin* ring = currentBullet_.Get(); ring && ring->IsFlying()) {
                ring->SetSpeed(LaunchSpeed);
                ring->SetDirection(Direction(Position(), TargetPosition()), false);
            }
            co_await WaitSeconds(0.4f);
            Idle();
            co_await WaitSeconds(1);
            if (phase_ > 2)
                GoTo(CastWeb);
            else
                GoTo(Spin, phase_ + 1);
            break;
        case CastWeb:
            webPool_.clear();
            Act(0);
            co_await WaitSeconds(1.2f);
            for (float d : WebDirections)
                for (float v : WebSpeeds)
                    if (BulletBase* b = Fire(BulletType::WEB_INFINITY, v, d, Position())) {
                        b->SetFriction(10 * Time::deltaTime());
                        webPool_.emplace_back(b);
                    }
            co_await WaitSeconds(0.5f);
            Idle();
            co_await WaitSeconds(1.5f);
            GoTo(Pelt, phase_);
            break;
        case Pelt:
            ++phase_;
            // Counting from 0, phases 1 to 3 fire fans, 4 recalls the web and casts anew, 5 to 7
            // and 9 to 11 fire fans, 8 recalls again, and 12 ends the cycle. The fan branch calls
            // no GoTo, so the step runs again with the raised phase_.
            if (phase_ % 4 != 0) {
                Act(1);
                co_await NextBeat();
                FireFan(BulletType::TRIANGLE_PASS, 10, Direction(Position(), BallPosition()), Position(),
                        {-10, 0, 10});
                co_await WaitSeconds(0.5f);
            } else if (phase_ < 12) {
                Act(3);
                co_await NextBeat();
                Idle();
                RecallWeb();
                co_await WaitSeconds(0.5f);
                GoTo(CastWeb, phase_);
            } else {
                Act(3);
                co_await NextBeat();
                Idle();
                co_await WaitSeconds(2);
                if (GameCtrl* ctrl = GameCtrl::Current())
                    if (BulletPool* pool = ctrl->GetBulletPool()) pool->BulletClear();
                webPool_.clear();
                GoTo(Spin);
                co_await WaitSeconds(1.5f);
            }
            break;
        default:
            GoTo(Spin);
            break;
    }
}

}  // namespace hamroll
