/*
 * Cycles through bombs, tail whips and showers of stings, with the body and the tail animated
 * separately but started together. Beats from the animation time the shots inside each step. Bombs
 * are existing arena objects that get reused, gathered in ResetCounters and picked by FreeBomb,
 * while the other shots go through the base's Fire. Tail and rain positions come from child
 * markers, with the boss's own position as fallback.
 */
#include "game/boss/Boss_BigScorpion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossBullet_ClusterBomb.h"
#include "game/core/StageObjects.h"

namespace hamroll {

void Boss_BigScorpion::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    in.Read("tailPos", tailPath_);
    in.Read("tailAni", tailAniPath_);
    in.Read("missileXPosMin", minPath_);
    in.Read("missileXPosMax", maxPath_);
}

void Boss_BigScorpion::Awake() {
    BossMonsterBase::Awake();
    tailPos_ = Child(tailPath_);
    minMarker_ = Child(minPath_);
    maxMarker_ = Child(maxPath_);
    // An empty "tailAni" means the Animator is looked for on the tail marker itself. If none is
    // found, SetTailAnimation still records the value but plays nothing.
    if (GameObject* t = tailAniPath_.empty() ? tailPos_.Get() : Child(tailAniPath_)) tailAni_ = t->GetComponent<Animator>();
}

void Boss_BigScorpion::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
}

void Boss_BigScorpion::ResetCounters() {
    BossMonsterBase::ResetCounters();
    // Set after the base's reset so that this value is the one that stands.
    lineCreationTime_ = 1;
    clusterBomb_.clear();
    for (BossBullet_ClusterBomb* b : StageObjects::All<BossBullet_ClusterBomb>()) clusterBomb_.emplace_back(b);
}

void Boss_BigScorpion::SetTailAnimation(TailParameter value) {
    tail_ = value;
    if (Animator* a = tailAni_.Get()) {
        a->SetInteger("actparameter", static_cast<int>(value));
        // The trigger is set on every call, even when the value is unchanged, which lets Quake ask
        // for the same tail motion on each beat.
        a->SetTrigger("act");
    }
}

static Vector2 MarkerOr(const Ref<GameObject>& marker, Vector2 fallback) {
    const GameObject* m = marker.Get();
    return m ? Vector2(m->transform().position()) : fallback;
}

Vector2 Boss_BigScorpion::TailPosition() const { return MarkerOr(tailPos_, Position()); }
Vector2 Boss_BigScorpion::missileXPosMin() const { return MarkerOr(minMarker_, Position()); }
Vector2 Boss_BigScorpion::missileXPosMax() const { return MarkerOr(maxMarker_, Position()); }

BossBullet_ClusterBomb* Boss_BigScorpion::FreeBomb() const {
    for (const Ref<BossBullet_ClusterBomb>& r : clusterBomb_)
        if (BossBullet_ClusterBomb* b = r.Get(); b && !b->IsFlying()) return b;
    return nullptr;
}

void Boss_BigScorpion::LandCrash() {
    // The directions are 72 degrees apart, so the five shots form an even star around the tail
    // with one of them at 270.
    for (float d : CrashDirections) Fire(BulletType::CIRCLE_PASS, CrashSpeed, d, TailPosition());
}

void Boss_BigScorpion::BulletRain() {
    // Only the x of the second marker is used; the height comes from the first. With both markers
    // missing, the two limits fall on the boss's own position and the rain has no width.
    const Vector2 lo = missileXPosMin(), hi = missileXPosMax();
    for (int k = 0; k < RainShots; ++k) {
        const float x = Random::Range(lo.x, hi.x);
        Fire(BulletType::FRAGMENT_SCORPION, Random::Range(RainSpeedMin, RainSpeedMax), 270, {x, lo.y});
    }
}

Sequence Boss_BigScorpion::RunStep(int s) {
    switch (s) {
        // Steps 0 to 2 share one body, which is why Whip starts at 3. The step stays the same
        // between shots and phase_ does the counting.
        case 0:
        case 1:
        case 2:
            co_await Aim();
            SetTailAnimation(TailParameter::POISON);
            Act(0);
            co_await NextBeat();
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
            HideLine();
            // With every bomb in flight nothing is launched, yet the attempt still counts towards
            // PoisonShots.
            if (BossBullet_ClusterBomb* bomb = FreeBomb()) {
                const Vector2 from = TailPosition();
                bomb->Fire(BombSpeed, Direction(from, TargetPosition()), {from.x, from.y, 0});
            }
            co_await NextBeat();
            SetTailAnimation(TailParameter::IDLE);
            Idle();
            if (++phase_ > PoisonShots - 1) {
                co_await WaitSeconds(2.5f);
                GoTo(Whip);
            }
            break;
        case Whip:
            SetTailAnimation(TailParameter::WHIP);
            Act(1);
            // The first beat passes without a shot; the bursts come on the second and third, and
            // the fourth ends the pose.
            co_await NextBeat();
            co_await NextBeat();
            LandCrash();
            co_await NextBeat();
            LandCrash();
            co_await NextBeat();
            Idle();
            SetTailAnimation(TailParameter::IDLE);
            co_await WaitSeconds(2);
            GoTo(Quake);
            break;
        case Quake:
            SetTailAnimation(TailParameter::IDLE);
            Act(2);
            // Three beats bring three showers of RainShots each, 15 stings in all; a fourth beat
            // ends the pose.
            for (int k = 0; k < Quakes; ++k) {
                co_await NextBeat();
                SetTailAnimation(TailParameter::QUAKE);
                BulletRain();
            }
            co_await NextBeat();
            Idle();
            SetTailAnimation(TailParameter::IDLE);
            co_await WaitSeconds(2);
            GoTo(Poison);
            break;
        default:
            GoTo(Poison);
            break;
    }
}

}  // namespace hamroll
