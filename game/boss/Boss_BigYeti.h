#pragma once
// World 5's boss: a giant yeti in its ice cave. Icicles break off the cave's roof at random
// places between its two rain markers: ten in a quick run at the start, then one after each
// rest (the count is never reset). It flinches when hit.
#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigYeti : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigYeti)
public:
    enum StepIndex : int { Icicle = 0, Rest = 1 };
    static constexpr int OpeningIcicles = 10;

    // Authored child paths "rainLeft" and "rainRight": the ends of the line the icicles fall
    // from (the right one's height is used).
    void Load(JsonReader& in) override;
    void Awake() override;
    Vector2 RainLeft() const;
    Vector2 RainRight() const;

protected:
    Sequence RunStep(int s) override;

private:
    Ref<GameObject> bulletRainLeftPosition, bulletRainRightPosition;
    std::string leftPath_, rightPath_;
};

}  // namespace hamroll
