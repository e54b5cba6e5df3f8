#pragma once
// World 8's boss: a giant mole with two holes in its den. Three times it digs in, comes up at
// the other hole (the second one first) and throws up a fan of rock fragments; then, three
// times, it sends a slow ring of shots, aims along a line and fires three quick shots along it.
// It only flashes when hit.
//
// Authored values besides BossMonsterBase's: child path "spawnPoints" (a group whose first two
// children are the holes; it is left in place in the world when the fight starts and goes with
// the boss) and "bulletCreateOffset" (the muzzle of the ring and the aimed shots; the muzzle
// when empty).
#include <string>
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigMole : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigMole)
public:
    enum StepIndex : int { Burrow = 0, Ring = 1, Sight = 2, Volley = 3 };
    static constexpr int Burrows = 3;
    static constexpr int Volleys = 3;
    static constexpr float FragmentSpeed = 25;

    int currentSpawnPoint() const { return currentSpawnPoint_; }
    // Where the two holes are (the group's first two children), in the world.
    std::vector<Vector2> spawnPointList() const;
    float TargetDirection() const { return targetDirection_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Load(JsonReader& in) override;

protected:
    Sequence RunStep(int s) override;

private:
    Vector2 ShotOrigin() const;

    Ref<GameObject> spawnPointGroup_, bulletCreateOffset_;
    std::string groupPath_ = "SpawnPoints", offsetPath_;
    int currentSpawnPoint_ = 0;
    float targetDirection_ = 270;
};

}  // namespace hamroll
