#pragma once
// A launcher: the ball bounces off it when it lands from above (its foot a frame earlier above
// the launcher's top). The bounce height is the ball's own; the launcher plays its sound and its
// "pressed" animation.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerLinks.h"

namespace hamroll {

class Animator;
class BoxCollider2D;

class JumpObject : public Component, public ILauncher {
    HAMROLL_COMPONENT(JumpObject)
public:
    Vector2 RootPosition() const override;
    void JumpActive() override;

    void Awake() override;
    void OnDestroy() override;
    // Authored values: "top" (child path of the marker at the launcher's top; "" is this
    // object), "anim" (child path of the animator; "" is this object), "jumpAmount".
    void Load(JsonReader& in) override;

    float jumpAmount = 10;

protected:
    Ref<BoxCollider2D> col_;
    Ref<Animator> anim_;

private:
    std::string topPath_;
    std::string animPath_;
    Ref<GameObject> top_;
};

// The launcher of world 8's look: there it shows its second skin.
class Mushroom : public JumpObject {
    HAMROLL_COMPONENT(Mushroom)
public:
    void Start() override;
};

}  // namespace hamroll
