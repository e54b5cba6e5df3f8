#pragma once
// The boss fight of the game scene (reached through GameCtrl): the opening with the boss's and
// the hamster's lines, the gauge, the valve switches and water cannons, the damage and the death
// sequence that ends in the stage clear.
//
// States: idle -> opening (BossStart until the introduction ends: clocks paused, ball frozen,
// joystick off) -> fighting -> dying (death sequence: clocks paused, ball frozen) -> cleared. The
// clear waits while the ball is dead, and goes on after a resurrection.
//
// Switches and cannons register when they start, after the boss has announced itself (BossStart
// empties both lists). When every switch is pushed the cannon sequence fires every cannon;
// a cannon's authored "fire" animation deals the hit, so of several cannons only one carries
// that event. In world 10 the first cannon must be loaded with the boss's apple first.
//
// Every flash of the fight goes through Flash() (the fade's FLASH).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/RunParts.h"
#include "game/map/MapTypes.h"
#include "game/monsters/EffectLibrary.h"

namespace hamroll {

class BossMonsterBase;
class BossValueSwitch;
class BossWaterCannon;

class BossBattleManager : public Component, public IBossFight {
    HAMROLL_COMPONENT(BossBattleManager)
public:
    static constexpr const char* talkString = "S_BOSS_TALK_";
    static constexpr const char* talkHamsterString = "_HAM_";
    static constexpr const char* talkBossString = "_BOSS";
    static constexpr int maxBossGauge = 3;
    static constexpr int maxFinalBossGauge = 5;
    static constexpr int FinalWorld = 10;

    // The fight of the running game scene; null outside one.
    static BossBattleManager* Current();
    // The white flash of the fight (the fade's FLASH), when there is a fade.
    static void Flash();
    // One effect from the stage's effects, when there are any.
    static void Effect(EffectLibrary::EffectType type, Vector3 at);
    // "S_BOSS_TALK_3_BOSS" and "S_BOSS_TALK_3_HAM_100002"; a bonus arena's boss has lines of its
    // own, with the stage after the world: "S_BOSS_TALK_5_8_BOSS", "S_BOSS_TALK_5_8_HAM_100002".
    static std::string BossTalkKey(int world, StageType stage = StageType::Boss);
    static std::string HamsterTalkKey(int world, int hamsterIndex, StageType stage = StageType::Boss);
    // The gauge of a world's boss: 5 in world 10, else 3.
    static int GaugeOf(int world) { return world == FinalWorld ? maxFinalBossGauge : maxBossGauge; }

    // Opens the fight: called by the boss at its creation, after RegisterBoss.
    void BossStart(const std::string& bossName, const std::string& detail);
    void RegisterBoss(BossMonsterBase* newBoss);
    void RegisterValueSwitch(BossValueSwitch* swit);
    // The first cannon of world 10 must be loaded before it can hit; every other cannon not.
    void RegisterWaterCannon(BossWaterCannon* can);
    // A switch was pressed: with every switch pushed, the cannon sequence starts.
    void CheckValueSwitch();
    void RestoreAllValveSwitch();
    // Takes gauge points off; ignored with no boss. At 0 the death sequence starts.
    void GetDamage(int value);
    // The ball took the apple: the first cannon points at itself.
    void ShowCannonLaunchNotice();
    // The first cannon is loaded.
    bool IsCannonLanched() const;
    // Stops the death and cannon sequences (not the opening).
    void StopBossAct() override;

    int BossHp() const { return currentBossGauge_; }
    int MaxGauge() const { return currentMaxGauge_; }
    bool IsBossBattle() const override { return isBossBattle_; }
    bool IsOpening() const { return IsSequenceRunning(openingTask_); }
    bool IsDying() const { return IsSequenceRunning(deadTask_); }
    bool IsCannonFiring() const { return IsSequenceRunning(cannonTask_); }
    BossMonsterBase* Boss() const { return boss_.Get(); }
    std::vector<BossValueSwitch*> ValueSwitches() const;
    std::vector<BossWaterCannon*> Cannons() const;

private:
    Sequence Opening(std::string bossName, std::string detail);
    Sequence CannonSequence();
    Sequence DeadSequence();
    // The control and status panels, the ball's freeze, the clocks and the joystick together.
    void SetPlayPaused(bool paused);

    std::vector<Ref<BossValueSwitch>> valueSwitch_;
    std::vector<Ref<BossWaterCannon>> cannon_;
    Ref<BossMonsterBase> boss_;
    int currentMaxGauge_ = maxBossGauge;
    int currentBossGauge_ = maxBossGauge;
    SequenceHandle openingTask_, cannonTask_, deadTask_;
    bool isBossBattle_ = false;
};

}  // namespace hamroll
