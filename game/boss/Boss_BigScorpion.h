#pragma once
// World 4's boss: a giant scorpion on its shelf. It aims its tail and lobs cluster bombs at the
// ball (five of them), whips the ground twice with its tail (a burst of five shots each time),
// then shakes the desert so stings rain from the top of the room (three showers), and over
// again. It only flashes when hit.
//
// Authored values besides BossMonsterBase's: child paths "tailPos" (where bombs and bursts
// start; its Animator, or the one on "tailAni", plays the tail), "tailAni", "missileXPosMin" and
// "missileXPosMax" (the rain's limits: x between the two, from the first one's height).
#include <string>
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Animator;
class BossBullet_ClusterBomb;

class Boss_BigScorpion : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigScorpion)
public:
    // The tail animation's "actparameter".
    enum class TailParameter : int { IDLE = 0, POISON = 1, WHIP = 2, QUAKE = 3 };
    enum StepIndex : int { Poison = 0, Whip = 3, Quake = 4 };
    static constexpr int PoisonShots = 5;
    static constexpr float BombSpeed = 9;
    static constexpr float CrashSpeed = 10;
    static constexpr float CrashDirections[5] = {-18, 54, 126, 198, 270};
    static constexpr int RainShots = 5;
    static constexpr int Quakes = 3;
    static constexpr float RainSpeedMin = 13, RainSpeedMax = 15;

    // Int "actparameter" = value and trigger "act" on the tail's animation.
    void SetTailAnimation(TailParameter value);
    TailParameter tailParameter() const { return tail_; }
    Vector2 missileXPosMin() const;
    Vector2 missileXPosMax() const;
    Vector2 TailPosition() const;

    void Awake() override;
    void Start() override;
    void Load(JsonReader& in) override;

protected:
    Sequence RunStep(int s) override;
    void ResetCounters() override;

private:
    // The first bomb at home, or null when every bomb is out.
    BossBullet_ClusterBomb* FreeBomb() const;
    void LandCrash();
    void BulletRain();

    Ref<GameObject> tailPos_, minMarker_, maxMarker_;
    Ref<Animator> tailAni_;
    std::vector<Ref<BossBullet_ClusterBomb>> clusterBomb_;
    std::string tailPath_ = "Tail", tailAniPath_, minPath_ = "RainMin", maxPath_ = "RainMax";
    TailParameter tail_ = TailParameter::IDLE;
};

}  // namespace hamroll
