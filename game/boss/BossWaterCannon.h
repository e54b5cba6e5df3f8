#pragma once
// A water cannon of the boss arena. When every valve switch is down the fight calls Fire: the
// cannon plays "fire", whose authored animation calls CreateBottomEffect, CreateEffect (the
// flash, the splashes and the hit on the boss) and HideLaunch at its own moments. Only one cannon
// of an arena carries the CreateEffect event (each call costs the boss one gauge point).
//
// In world 10 the first cannon must be loaded with the boss's apple: the ball carrying it into
// the cannon's box loads it (apple shown, arrow hidden, the ball's apple gone). Fired unloaded,
// it only puffs dust and pops the switches up again.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;
class BoxCollider2D;

class BossWaterCannon : public Component {
    HAMROLL_COMPONENT(BossWaterCannon)
public:
    void Fire();
    // Animation events of "fire".
    void CreateEffect();
    void DamageToBoss();
    void CreateBottomEffect();
    void HideLaunch();
    void SetShowArrow(bool value);

    // Set by the fight at registration: this cannon must be loaded before it can hit.
    void SetNeedToLaunch(bool value);
    bool IsNeedToLaunch() const { return isNeedToLaunch_; }
    bool IsLaunched() const { return isLaunched_; }
    bool IsLaunchEnabled() const { return isLaunchEnabled_; }
    bool IsArrowShown() const;

    void Awake() override;
    void OnDestroy() override;
    // Registers with the fight; bool "isAppleLaunched" follows whether this is world 10.
    void Start() override;
    // Loading, while it needs it.
    void Update() override;
    // Authored values: child paths "appleContainer" and "arrow"; "effectGenerationPos", a list
    // of [x, y] offsets from the cannon for the splashes of a hit.
    void Load(JsonReader& in) override;

private:
    void Dust(bool big, float dx, float dy);
    GameObject* Part(const std::string& path) const;

    Ref<Animator> animator_;
    Ref<BoxCollider2D> col_;
    Ref<GameObject> appleContainer_, arrow_;
    std::vector<std::array<float, 2>> effectGenerationPos_;
    std::string applePath_, arrowPath_;
    bool isNeedToLaunch_ = false;
    bool isLaunched_ = false;
    bool isLaunchEnabled_ = false;
};

}  // namespace hamroll
