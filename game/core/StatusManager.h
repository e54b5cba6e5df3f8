#pragma once
// The ball's hit points, the keys it carries and the act's star-bonus countdown for one run,
// beside its clock component (StatusTimeChecker). GameCtrl calls Setup at every start and
// restart; the ball, keys, doors, monsters, bosses and the in-game interface read and change
// the state through the operations below. Nothing here is saved.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/Data_BallRow.h"
#include "game/data/Data_HamsterRow.h"

namespace hamroll {

class StatusTimeChecker;

class StatusManager : public Component {
    HAMROLL_COMPONENT(StatusManager)
public:
    // The clock component; when not set, the one on this object is taken at Awake.
    void SetTimeChecker(StatusTimeChecker* checker);
    StatusTimeChecker* GetTimeChecker() const;

    // Starts a run: full HP (hamster HP + ball bonus), no keys, flags cleared, the bonus
    // countdown and the clocks restarted (adventure: 900 s countdown, no bonus time).
    void Setup(const Data_HamsterRow& stat, const Data_BallRow& ball);

    // Adds keys (callers test IsKeyFull first; the master key at map build does not), updates the
    // door's arrow, refreshes the HUD, adds a trailing key and shows the sweat when now full.
    void GetKey(int value);
    // Drops every held key and the trailing keys.
    void ResetKeys();
    // HP -= value, clamped to 0..maxHp; a negative value heals. Death is the caller's decision.
    void GetDamage(int value);
    // Forwards to the clock component.
    void TimeExtend(int value);
    // Stops (true) or resumes (false) the bonus countdown and both clocks.
    void PauseTime();
    void ResumeTime();

    bool IsKeyFull() const { return CurrentHoldKeys_ >= KeyCapacity(); }
    bool IsMaxHp() const { return CurrentHP_ == maxHp_; }
    bool IsTimeOut() const { return IsTimeOut_; }
    int CurrentHP() const { return CurrentHP_; }
    int CurrentHoldKeys() const { return CurrentHoldKeys_; }
    const Data_HamsterRow& OriginHam() const { return OriginHam_; }
    const Data_BallRow& OriginBall() const { return OriginBall_; }
    // Hamster's m_MaxHoldKey + ball's m_KeyUp.
    int KeyCapacity() const { return OriginHam_.m_MaxHoldKey + OriginBall_.m_KeyUp; }
    int MaxHp() const { return maxHp_; }
    int BonusTimeLeft() const { return bonusTimeLeft_; }
    // The clock's elapsed (normal) or remaining (adventure) time, and the total time.
    int ElapsedTime() const;
    int TotalElapsedTime() const;

    // Pauses the bonus countdown; the stage builder sets it directly around a map change.
    bool isStarBonusPause = false;

    void Awake() override;

private:
    Sequence coTimer();

    Ref<StatusTimeChecker> timeChecker_;
    int CurrentHP_ = 0;
    int CurrentHoldKeys_ = 0;
    Data_HamsterRow OriginHam_;
    Data_BallRow OriginBall_;
    int bonusTimeLeft_ = 0;
    int maxHp_ = 0;
    bool IsTimeOut_ = false;
    SequenceHandle currentTask_;
};

}  // namespace hamroll
