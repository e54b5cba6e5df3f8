#pragma once
// Two passive pieces of the stage.
//   OneWayPlatform  a floor collider on layer "Floor": the ball lands on it from above and
//                   passes it from below and from the sides (the ball's own ground test).
//   Fan             blows an air column straight up, `fanOutput` high or up to the ceiling
//                   above it, whichever is nearer; a ball inside rises with it and is thrown
//                   about `floatingAmount` units above the column's top.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class BoxCollider2D;
class SpriteRenderer;

class OneWayPlatform : public Component {
    HAMROLL_COMPONENT(OneWayPlatform)
public:
    void Awake() override;

private:
    Ref<BoxCollider2D> box_;
};

class Fan : public Component {
    HAMROLL_COMPONENT(Fan)
public:
    // The column's height now.
    float CurrentOutput() const { return currentOutput_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Authored values: "fanOutput" (the column's greatest height), "floatingAmount", "air"
    // (child path of the column's collider and sprite).
    void Load(JsonReader& in) override;

private:
    // Column height by the ray to the ceiling, then the collider and sprite sized to it.
    void Reshape();

    float fanOutput_ = 10;
    float floatingAmount_ = 7;
    float currentOutput_ = 0;
    std::string airPath_ = "Air";
    Ref<BoxCollider2D> fanAirCollider_;
    Ref<SpriteRenderer> fanAirSprite_;
};

}  // namespace hamroll
