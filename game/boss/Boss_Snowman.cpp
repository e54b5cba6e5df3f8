/*
 * Creates a fixed stock of targets in Awake and reuses whichever is inactive instead of making
 * more. Mark records the targets it places in aimedTarget_, Detonate walks that list in the same
 * order, one per animation beat, and phase_ counts the volleys before Spray. A beat that comes
 * early stays pending until it is awaited or cleared, so Mark and Spray clear it before a new one
 * is needed.
 */
#include "game/boss/Boss_Snowman.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/boss/BossBattleManager.h"
#include "game/monsters/TargetBullet.h"

namespace hamroll {

void Boss_Snowman::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    in.Read("targetCount", targetCount_);
    // An authored 20 is reported and replaced by 3; 0 is accepted and leaves every volley without
    // targets.
    if (targetCount_ < 0 || targetCount_ > 16) {
        in.Fail("targetCount", "must be 0 to 16");
        targetCount_ = TargetsPerVolley;
    }
}

void Boss_Snowman::Awake() {
    BossMonsterBase::Awake();
    // The targets stay where they are put, beside the boss in the map, and go with it.
    for (int k = 0; k < targetCount_; ++k) {
        GameObject* made = Templates::Instantiate("TargetBullet", transform().parent());
        TargetBullet* t = made ? made->GetComponent<TargetBullet>() : nullptr;
        if (!t) {
            Log::Error("snowman \"", gameObject().name(), "\": no TargetBullet template; it places no targets");
            if (made) GameObject::Destroy(made);
            break;
        }
        made->SetActive(false);
        targets_.emplace_back(t);
    }
}

void Boss_Snowman::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
}

void Boss_Snowman::OnDestroy() {
    // The targets are siblings of the boss, not children, so destroying the boss alone would not
    // take them along.
    for (const Ref<TargetBullet>& t : targets_)
        if (TargetBullet* target = t.Get()) GameObject::Destroy(&target->gameObject());
    targets_.clear();
    aimedTarget_.clear();
    BossMonsterBase::OnDestroy();
}

void Boss_Snowman::SetTarget(Vector2 at) {
    TargetBullet* free = nullptr;
    for (const Ref<TargetBullet>& t : targets_)
        if (TargetBullet* target = t.Get(); target && !target->IsActive()) {
            free = target;
            break;
        }
    if (free) free->Aim(at);
    // Null is recorded too, so slot k stays the k-th mark and Detonate's beats keep their places.
    aimedTarget_.push_back(free);
}

Sequence Boss_Snowman::RunStep(int s) {
    switch (s) {
        case Mark:
            aimedTarget_.clear();
            Act(0);
            for (int k = 0; k < TargetsPerVolley; ++k) {
                SetTarget(BallPosition());
                co_await WaitSeconds(0.5f);
            }
            // Drops a beat left from the marking motion, which would otherwise set off the first
            // target at once.
            ClearBeat();
            GoTo(Detonate, phase_);
            break;
        case Detonate: {
            Act(1);
            for (size_t k = 0; k < TargetsPerVolley; ++k) {
                co_await NextBeat();
                if (k < aimedTarget_.size() && aimedTarget_[k] && aimedTarget_[k]->IsActive()) aimedTarget_[k]->Bomb();
            }
            co_await NextBeat();
            Idle();
            co_await WaitSeconds(0.6f);
            // before is 0 after the first volley, which goes back to Mark with phase_ at 1, and 1
            // after the second, which goes on to Spray.
            const int before = phase_++;
            if (before == Volleys - 1)
                GoTo(Spray);
            else
                GoTo(Mark, phase_);
            break;
        }
        case Spray:
            phase_ = 0;
            Act(2);
            co_await WaitSeconds(2);
            Act(3);
            ClearBeat();
            co_await NextBeat();
            // Icicles every way, every 0.2 s, until the spin's next beat.
            for (bool done = false; !done;) {
                for (int k = 0; k < 3; ++k)
                    Fire(BulletType::TRIANGLE_PASS, static_cast<float>(Random::Range(10, 15)),
                         static_cast<float>(Random::Range(0, 360)), MuzzlePosition());
                // Looks for the beat in every frame, so the spray ends soon after it instead of
                // waiting out the 0.2 s. IsBeatPending() leaves the beat pending, hence the
                // ClearBeat() below.
                for (float left = 0.2f; left > 0 && !IsBeatPending(); left -= Time::deltaTime()) co_await WaitFrame();
                if (IsBeatPending()) {
                    ClearBeat();
                    done = true;
                }
            }
            Idle();
            co_await WaitSeconds(2);
            GoTo(Mark);
            break;
        default:
            GoTo(Mark);
            break;
    }
}

}  // namespace hamroll
