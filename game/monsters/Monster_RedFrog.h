#pragma once
// The red frog: leaps between floor and ceiling. Every 3 s it crouches ("jump"), and 0.3 s
// later steps one frame's worth off its surface and reverses its own gravity, so it falls to the
// opposite side; on the ceiling its sprite anchor is turned 180 degrees and set 0.4 units
// along it, so it is drawn upside down standing on the ceiling. It waits for the next leap once
// it touches ground again.
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

class Monster_RedFrog : public MonsterBase {
    HAMROLL_COMPONENT(Monster_RedFrog)
public:
    static constexpr float rotationOffset = 180.0f;
    static constexpr float yOffset = 0.4f;

    // The object holding its sprite, turned over on the ceiling.
    GameObject* spriteAnchor() const { return spriteAnchor_.Get(); }
    // Steps off the surface and reverses gravity (the leap itself), turning the anchor.
    void Leap();

    void Awake() override;
    void Start() override;
    // Authored values: MonsterBase's and "spriteAnchor" (child path).
    void Load(JsonReader& in) override;

private:
    Sequence Act();
    Ref<GameObject> spriteAnchor_;
    std::string anchorPath_;
};

}  // namespace hamroll
