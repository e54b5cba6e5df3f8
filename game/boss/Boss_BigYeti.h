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
    // from (the right one's height is used). Their places are taken when the yeti starts, so
    // the line stays over the room while the yeti paces; without them it is the yeti's own.
    void Load(JsonReader& in) override;
    void Start() override;
    Vector2 RainLeft() const { return bulletRainLeftPosition_; }
    Vector2 RainRight() const { return bulletRainRightPosition_; }

protected:
    Sequence RunStep(int s) override;

private:
    Vector2 bulletRainLeftPosition_, bulletRainRightPosition_;
    std::string leftPath_, rightPath_;
};

}  // namespace hamroll
