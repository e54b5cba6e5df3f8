#pragma once
// The boss layer over a monster. A boss announces itself to the fight (BossBattleManager) when it
// is created, carries no key, waits for the opening to end, answers cannon hits with a flash and
// its "hit" animation, and stops on death.
//
// A concrete boss writes its attack loop as steps. The base runs the shape every boss shares:
//
//   Sequence Boss_X::RunStep(int s) {          // one step of the script, then back to dispatch
//       switch (s) {
//       case 0:
//           Act(1);                            // "actIndex" = 1, trigger "act"
//           co_await NextBeat();               // the animation's key frame
//           FireFan(BulletType::CIRCLE_PASS, 6, Direction(MuzzlePosition(), BallPosition()), MuzzlePosition());
//           co_await WaitSeconds(1);
//           Repeat(3, 1);                      // three times, then step 1
//           break;
//       ...
//   }
//
// Loop (started in Start through the monster's one sequence slot, so StopAct ends it): step 0;
// wait until StartAttackPattern; wait 2 s; ResetCounters(); then forever RunStep(step) followed
// by one frame.
//
// Beats: the boss's animations call ToggleAnimationEventTrigger at their key frames; NextBeat
// consumes one, waiting frame by frame for it. A beat that arrives while nothing waits stays set
// until the next NextBeat (or ClearBeat).
//
// Directions are degrees, 0 along +x, counter-clockwise (MathExtension::PointDirection).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

class LineRenderer;

class BossMonsterBase : public MonsterBase {
    HAMROLL_COMPONENT(BossMonsterBase)
public:
    using BulletType = BulletLibrary::BulletType;

    // String keys of the boss's name and description (authored).
    std::string nameUniqueIndex;
    std::string detailUniqueIndex;
    // Play "hit" when damaged; some bosses turn it off when they start.
    bool isPlayHitMotion = true;

    // The attack loop may begin (end of the opening).
    void StartAttackPattern() { isAttackStart_ = true; }
    bool IsAttackStart() const { return isAttackStart_; }
    // Trigger "appearAction".
    void PlayAppearMotion();
    // A cannon hit: white flash, and "hit" when isPlayHitMotion.
    virtual void Hit();
    // Death: bool "dead", trigger "hit", the loop stopped. A boss with devices or a line
    // overrides it to shut them down too (calling this one).
    virtual void DeadAct();
    // Called by the boss's animations at their beats.
    void ToggleAnimationEventTrigger() { isAnimationEventTriggered_ = true; }
    bool IsBeatPending() const { return isAnimationEventTriggered_; }

    int Step() const { return step_; }
    int Phase() const { return phase_; }
    bool IsLineShown() const;
    Vector2 TargetPosition() const { return targetPosition_; }

    // 50 times: a uniformly random entry of the list moves to its end.
    static void Shuffle(std::vector<int>& list);
    // Degrees from one point to another, 0..360.
    static float Direction(Vector2 from, Vector2 to);

    void Awake() override;
    void Start() override;
    // Authored values: MonsterBase's, "nameUniqueIndex", "detailUniqueIndex", "isPlayHitMotion",
    // "lineCreationTime", child paths "line" (a LineRenderer) and "muzzle" (where shots start;
    // the boss itself when empty).
    void Load(JsonReader& in) override;

protected:
    // ---- what a boss writes ----
    // One step of the script; it ends by choosing the next step (Repeat or GoTo).
    virtual Sequence RunStep(int s);
    // Counters at the start of the attack (after the 2 s grace): phase 0, target (0, 0), line
    // time, lists. Bosses with more state extend it.
    virtual void ResetCounters();

    // ---- helpers for the script ----
    // Waits for the next beat and consumes it.
    Sequence NextBeat();
    void ClearBeat() { isAnimationEventTriggered_ = false; }
    // Attack animation `index` (int "actIndex", trigger "act"); back to rest (trigger "idle").
    void Act(int index);
    void Idle();
    // phase + 1; once it reaches `times`, phase 0 and the step becomes `then`.
    void Repeat(int times, int then);
    void GoTo(int s, int p = 0) { step_ = s, phase_ = p; }

    // The ball's position (the boss's own without a ball), the boss's and the muzzle's.
    Vector2 BallPosition() const;
    Vector2 Position() const;
    Vector2 MuzzlePosition() const;

    // Bullets through the stage's pool.
    BulletBase* Fire(BulletType type, float speed, float direction, Vector2 from);
    // d - 20, d - 10, d, d + 10, d + 20 (or the given offsets).
    void FireFan(BulletType type, float speed, float centre, Vector2 from,
                 const std::vector<float>& offsets = {-20, -10, 0, 10, 20});
    // `count` bullets from `start` degrees, `spacing` apart.
    void FireRing(BulletType type, float speed, float start, float spacing, int count, Vector2 from);

    // Aiming line: shown, following the ball for lineCreationTime seconds, then frozen on the
    // last target until HideLine. Aim() runs the following part; shots then go to
    // TargetPosition().
    Sequence Aim();
    void HideLine();
    // The wind-up of an aimed shot: Aim(), 0.5 s, act `index`, 0.4 s, effect SHOT at the boss
    // and the line hidden. The caller then fires toward TargetPosition().
    Sequence AimAndWindUp(int index);
    // The line shown at once, from the muzzle toward `target` (which becomes TargetPosition()).
    void PointLine(Vector2 target);

    int step_ = 0;
    int phase_ = 0;
    int i_ = 0;
    Vector2 targetPosition_;
    float lineCreationTime_ = 1;
    float lineCreationTimeRemain_ = 0;
    bool isAttackStart_ = false;
    bool isAnimationEventTriggered_ = false;
    Ref<LineRenderer> line_;
    Ref<GameObject> muzzle_;

    static constexpr float LineLength = 999;

private:
    Sequence AttackLoop();
    void DrawLine();
    std::string linePath_, muzzlePath_;
};

}  // namespace hamroll
