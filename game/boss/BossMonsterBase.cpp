/*
 * Drives what bosses have in common: joining the fight, the attack loop, bullet patterns and the
 * aiming line. Awake registers the boss, Start launches AttackLoop, and the loop runs RunStep over
 * and over with the current step_. Steps steer the loop by changing step_ and phase_, and keep
 * time with the animation through a single beat flag. Aiming stores its result in targetPosition_,
 * which both the line and the later shots use.
 */
#include "game/boss/BossMonsterBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/MathExtension.h"
#include "game/player/Player.h"

namespace hamroll {

void BossMonsterBase::Load(JsonReader& in) {
    MonsterBase::Load(in);
    in.Read("nameUniqueIndex", nameUniqueIndex);
    in.Read("detailUniqueIndex", detailUniqueIndex);
    in.Read("isPlayHitMotion", isPlayHitMotion);
    in.Read("lineCreationTime", lineCreationTime_);
    in.Read("line", linePath_);
    in.Read("muzzle", muzzlePath_);
}

void BossMonsterBase::Awake() {
    MonsterBase::Awake();
    if (!linePath_.empty())
        if (GameObject* l = Child(linePath_)) line_ = l->GetComponent<LineRenderer>();
    muzzle_ = Child(muzzlePath_);
    // The line starts hidden whatever state the template left it in.
    HideLine();
    BindEvent("ToggleAnimationEventTrigger", [this](const std::string&) { ToggleAnimationEventTrigger(); });
    // A boss never carries a key: its death gives the ball none.
    SetKeyCreate(false);
    if (BossBattleManager* fight = BossBattleManager::Current()) {
        fight->RegisterBoss(this);
        fight->BossStart(nameUniqueIndex, detailUniqueIndex);
    }
}

void BossMonsterBase::Start() {
    MonsterBase::Start();
    DoCoroutine(AttackLoop());
}

Sequence BossMonsterBase::AttackLoop() {
    step_ = 0;
    // The loop only reads this flag and never clears it, so a StartAttackPattern that comes before
    // the loop begins still counts.
    co_await WaitUntil([this] { return isAttackStart_; });
    co_await WaitSeconds(2);
    ResetCounters();
    for (;;) {
        co_await RunStep(step_);
        // This frame guarantees a pause between steps; without it, steps that never wait would
        // spin here forever and freeze the game.
        co_await WaitFrame();
    }
}

// The default step waits a frame and leaves step_ alone, so a boss that does not override it
// simply stays idle.
Sequence BossMonsterBase::RunStep(int) { co_await WaitFrame(); }

// step_ is left out on purpose of the counters cleared here: AttackLoop sets it to 0 before its
// first wait.
void BossMonsterBase::ResetCounters() {
    phase_ = 0;
    i_ = 0;
    targetPosition_ = {0, 0};
    lineCreationTimeRemain_ = 0;
}

void BossMonsterBase::PlayAppearMotion() { Trigger("appearAction"); }

void BossMonsterBase::Hit() {
    BossBattleManager::Flash();
    if (isPlayHitMotion) Trigger("hit");
}

void BossMonsterBase::DeadAct() {
    AnimBool("dead", true);
    Trigger("hit");
    // Stopping the loop can cut an aimed shot short before it reaches its own HideLine, so the
    // line is hidden here.
    HideLine();
    StopAct();
}

// ---- the script's helpers ----

Sequence BossMonsterBase::NextBeat() {
    co_await WaitUntil([this] { return isAnimationEventTriggered_; });
    // The beat is a flag, not a count: two events that arrive before this point are used up as
    // one.
    isAnimationEventTriggered_ = false;
}

void BossMonsterBase::Act(int index) {
    if (Animator* a = anim()) {
        // The index is set before the trigger so that the animator already has it when it reacts
        // to "act".
        a->SetInteger("actIndex", index);
        a->SetTrigger("act");
    }
}

void BossMonsterBase::Idle() { Trigger("idle"); }

void BossMonsterBase::Repeat(int times, int then) {
    // With Repeat(3, 1) and phase_ at 0, the first two calls leave phase_ at 1 and 2 and the same
    // step runs again; the third reaches 3, so phase_ returns to 0 and step_ becomes 1. A `times`
    // of 1 or less moves on at the first call.
    if (++phase_ < times) return;
    phase_ = 0;
    step_ = then;
}

Vector2 BossMonsterBase::Position() const { return Vector2(transform().position()); }

Vector2 BossMonsterBase::MuzzlePosition() const {
    const GameObject* m = muzzle_.Get();
    // Without a muzzle object, shots and the line start from the boss itself.
    return m ? Vector2(m->transform().position()) : Position();
}

Vector2 BossMonsterBase::BallPosition() const {
    GameCtrl* ctrl = GameCtrl::Current();
    Player* ball = ctrl ? ctrl->GetPlayer() : nullptr;
    return ball ? Vector2(ball->transform().position()) : Position();
}

float BossMonsterBase::Direction(Vector2 from, Vector2 to) { return MathExtension::PointDirection(from, to, true); }

BulletBase* BossMonsterBase::Fire(BulletType type, float speed, float direction, Vector2 from) {
    return Shoot(type, speed, direction, {from.x, from.y, 0});
}

void BossMonsterBase::FireFan(BulletType type, float speed, float centre, Vector2 from, const std::vector<float>& offsets) {
    for (float o : offsets) Fire(type, speed, centre + o, from);
}

void BossMonsterBase::FireRing(BulletType type, float speed, float start, float spacing, int count, Vector2 from) {
    // The bullets need not close the circle: start 90, spacing 15 and count 3 give 90, 105 and 120
    // degrees.
    for (int k = 0; k < count; ++k) Fire(type, speed, start + spacing * static_cast<float>(k), from);
}

void BossMonsterBase::Shuffle(std::vector<int>& list) {
    if (list.empty()) return;
    // Entries are only moved, so the list keeps its length and values, duplicates included. For
    // example, picking index 0 of {1, 2, 3} gives {2, 3, 1}.
    for (int k = 0; k < 50; ++k) {
        const auto at = list.begin() + Random::Range(0, static_cast<int>(list.size()));
        const int value = *at;
        list.erase(at);
        list.push_back(value);
    }
}

// ---- aiming line ----

Sequence BossMonsterBase::Aim() {
    if (LineRenderer* l = line_.Get()) l->gameObject().SetActive(true);
    lineCreationTimeRemain_ = lineCreationTime_;
    // With a time of 1 s and frames of 0.25 s the target is sampled four times. A time of 0 or
    // less skips the loop, and the target keeps its earlier value.
    while (lineCreationTimeRemain_ > 0) {
        lineCreationTimeRemain_ -= Time::deltaTime();
        targetPosition_ = BallPosition();
        DrawLine();
        co_await WaitFrame();
    }
    // Redrawn once more because the muzzle may have moved during the last frame; the target stays
    // as last sampled.
    DrawLine();
}

Sequence BossMonsterBase::AimAndWindUp(int index) {
    co_await Aim();
    // The target is already frozen, so the ball has about 0.9 s (0.5 here and 0.4 below) to move
    // away before the caller fires.
    co_await WaitSeconds(0.5f);
    Act(index);
    co_await WaitSeconds(0.4f);
    BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
    HideLine();
}

void BossMonsterBase::DrawLine() {
    LineRenderer* l = line_.Get();
    if (!l) return;
    const Vector2 from = MuzzlePosition();
    // The target gives only the direction; the line always runs LineLength units and so passes
    // beyond it.
    const Vector2 to = MathExtension::LengthdirRelative_xy(from, LineLength, Direction(from, targetPosition_));
    // Both end points are world positions, so the renderer must not treat them as local to the
    // boss.
    l->SetUseWorldSpace(true);
    l->SetPositions({{from.x, from.y, 0}, {to.x, to.y, 0}});
}

void BossMonsterBase::PointLine(Vector2 target) {
    if (LineRenderer* l = line_.Get()) l->gameObject().SetActive(true);
    targetPosition_ = target;
    DrawLine();
}

void BossMonsterBase::HideLine() {
    if (LineRenderer* l = line_.Get()) l->gameObject().SetActive(false);
}

bool BossMonsterBase::IsLineShown() const {
    const LineRenderer* l = line_.Get();
    return l && l->gameObject().activeSelf();
}

}  // namespace hamroll
