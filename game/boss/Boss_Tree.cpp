/*
 * Cycles through five attacks in RunStep, from Rings to Stems and back. Rings and Triples leave
 * their pacing to NextVolley, which counts volleys in phase_ and either lets the same step run
 * again or moves on to the next. Throw drops its load through ThrowFruit, and Stems works on the
 * stems and the index list gathered in Start.
 */
#include "game/boss/Boss_Tree.h"

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossApple.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossHazard.h"
#include "game/core/GameCtrl.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletBase.h"
#include "game/player/Player.h"

namespace hamroll {

void Boss_Tree::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    in.Read("missileXPosMin", missileXPosMin_);
    in.Read("missileXPosMax", missileXPosMax_);
}

void Boss_Tree::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
    bossStem_ = StageObjects::All<BossLaser>();
    shuffle_.clear();
    // shuffle_ holds indexes into bossStem_, so Stems can mix the order while the stems stay in
    // placement order; with 3 stems it starts as 0, 1, 2.
    for (size_t k = 0; k < bossStem_.size(); ++k) shuffle_.push_back(static_cast<int>(k));
    // The ball rolls through the trunk: only the water can hurt the tree.
    if (BoxCollider2D* c = GetComponent<BoxCollider2D>()) c->SetEnabled(false);
}

bool Boss_Tree::CanThrowApple() const {
    const BossApple* apple = StageObjects::Last<BossApple>();
    if (!apple || apple->gameObject().activeSelf()) return false;
    // Without a stage or a fight the matching test is skipped and does not block the throw.
    GameCtrl* ctrl = GameCtrl::Current();
    const Player* ball = ctrl ? ctrl->GetPlayer() : nullptr;
    if (ball && ball->IsGetBullet()) return false;
    const BossBattleManager* fight = BossBattleManager::Current();
    return !(fight && fight->IsCannonLanched());
}

void Boss_Tree::ThrowFruit() {
    for (int k = 0; k < RainShots; ++k) {
        const float x = Random::Range(missileXPosMin_[0], missileXPosMax_[0]);
        Fire(BulletType::FRAGMENT_SCORPION, Random::Range(13.0f, 15.0f), 270, {x, missileXPosMin_[1]});
    }
    // CanThrowApple() is false when there is no apple, so Last() yields one here.
    if (CanThrowApple()) StageObjects::Last<BossApple>()->Throw();
}

Sequence Boss_Tree::NextVolley(int count, float gap, int then) {
    // With a count of 7, volleys run at phase_ 0 to 6. The first six return without GoTo, which
    // repeats the step; the seventh resets phase_ for the next run.
    if (++phase_ < count) {
        co_await WaitSeconds(gap);
        co_return;
    }
    phase_ = 0;
    co_await WaitSeconds(1.5f);
    co_await WaitSeconds(gap);
    GoTo(then);
}

Sequence Boss_Tree::RunStep(int s) {
    switch (s) {
        case Rings:
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, MuzzlePosition());
            FireRing(BulletType::CIRCLE_PASS, 10, 6.0f * static_cast<float>(phase_), 36, 10, MuzzlePosition());
            co_await NextVolley(RingCount, 0.5f, Triples);
            break;
        case Triples:
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, MuzzlePosition());
            FireFan(BulletType::TRIANGLE_PASS, 10, Direction(MuzzlePosition(), BallPosition()), MuzzlePosition(),
                    {-10, 0, 10});
            co_await NextVolley(TripleCount, 1, Throw);
            break;
        case Throw:
            Act(0);
            co_await NextBeat();
            ThrowFruit();
            co_await NextBeat();
            GoTo(Burst);
            break;
        case Burst: {
            Idle();
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, MuzzlePosition());
            std::vector<BulletBase*> hanging;
            // 36 shots 10 degrees apart close the circle; at speed 0.1 they nearly hang still
            // until the speed is raised.
            for (int k = 0; k < BurstShots; ++k)
                hanging.push_back(Fire(BulletType::CIRCLE_NONPASS, 0.1f, 10.0f * static_cast<float>(k), MuzzlePosition()));
            co_await WaitSeconds(2);
            // A shot that met the ball meanwhile went back to the pool; only the rest fly.
            for (BulletBase* b : hanging)
                if (b && b->gameObject().activeSelf()) b->SetSpeed(30);
            co_await WaitSeconds(2);
            GoTo(Stems);
            break;
        }
        case Stems:
            Act(1);
            Shuffle(shuffle_);
            co_await NextBeat();
            // Ready and Fire read the same first two indexes, so shuffle_ must not change between
            // the beats. With a single stem the size test ends the loop after it.
            for (size_t k = 0; k < 2 && k < shuffle_.size(); ++k) bossStem_[static_cast<size_t>(shuffle_[k])]->Ready();
            co_await NextBeat();
            for (size_t k = 0; k < 2 && k < shuffle_.size(); ++k) bossStem_[static_cast<size_t>(shuffle_[k])]->Fire();
            co_await NextBeat();
            Idle();
            co_await WaitSeconds(2);
            GoTo(Rings);
            break;
        default:
            GoTo(Rings);
            break;
    }
}

}  // namespace hamroll
