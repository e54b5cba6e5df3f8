#pragma once
// The snowman of the ice world's bonus arena. It marks three spots under the ball with targets
// and sets them off one after another, twice; then it spins and sprays icicles every way until
// it stops. It only flashes when hit.
#include <vector>

#include "engine/core/Ref.h"
#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class TargetBullet;

class Boss_Snowman : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_Snowman)
public:
    enum StepIndex : int { Mark = 0, Detonate = 1, Spray = 2 };
    static constexpr int TargetsPerVolley = 3;
    static constexpr int Volleys = 2;

    const std::vector<Ref<TargetBullet>>& Targets() const { return targets_; }
    // The targets placed in this volley, in placement order; null where none was free.
    const std::vector<TargetBullet*>& AimedTargets() const { return aimedTarget_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Authored values: BossMonsterBase's, "targetCount" (targets made at start from the
    // "TargetBullet" template, beside the boss; 3 unless given).
    void Load(JsonReader& in) override;

protected:
    Sequence RunStep(int s) override;

private:
    // The first target not out is aimed at the point and recorded; none free records an empty
    // slot.
    void SetTarget(Vector2 at);

    std::vector<Ref<TargetBullet>> targets_;
    std::vector<TargetBullet*> aimedTarget_;
    int targetCount_ = TargetsPerVolley;
};

}  // namespace hamroll
