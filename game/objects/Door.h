#pragma once
// A map's exit. A key door takes the keys the ball brings (they fly into it) and, once every
// key of the map is in, opens and leads to the next map. In adventure mode heart, time and coin
// doors give their bonus once and lead on at once. Only a ball on the ground uses a door.
//
// Flag text: the DoorIndex alone, e.g. 3 (coin doors are numbered 0..4 within a world).
// Looks: the door's animation (trigger "open") takes the current world's door look; the arrow
// above it (triggers "idle" and "exit") turns to its exit look when the keys in hand finish the
// map; a closed special door shows its cancel marker; a coin door shows its coins.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/map/FlagKind.h"

namespace hamroll {

class Animator;
class BoxCollider2D;
class Collider2D;
class KeyEffect;
class SpriteRenderer;

// A door's authored values from the flag text.
struct DoorDef {
    int DoorIndex = -1;  // coin doors: 0..4 within a world; -1 none
};

class Door : public Component, public FlagKind<Door, DoorDef> {
    HAMROLL_COMPONENT(Door)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<DoorDef>("Door", ",", {FlagLayout::Bind("DoorIndex", &DoorDef::DoorIndex)});
        return layout;
    }

    enum class DoorType : int { KeyDoor = 0, LifeUp = 1, TimeUp = 2, Coin = 3 };

    // Entered through the stage builder's DoorIn: door counter, achievement check, "open".
    void Open();
    void ShowArrow();
    void HideArrow();
    // keyCount = keys still missing once the held ones are in: "exit" look at 0 or less.
    void SetDoorExitStyle(int keyCount);
    // Starts `count` of the free flying keys towards the door.
    void GenerateKeyEffect(int count);

    DoorType GetDoorType() const { return doorType_; }
    void SetDoorType(DoorType type) { doorType_ = type; }
    // The door has been used (or was closed in advance).
    bool IsIn() const { return isIn_; }
    bool IsArrowShown() const;
    // The arrow's current look: "exit" or "idle".
    bool IsExitStyle() const { return exitStyle_; }
    bool IsCancelShown() const;
    // The number shown on a coin door (0 when none).
    int ShownCoins() const { return shownCoins_; }
    Transform* Target() const;
    const std::vector<Ref<KeyEffect>>& KeyEffects() const { return keyEffectList_; }

    int Index() const { return def_.DoorIndex; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Authored values: "doorType" ("KeyDoor", "LifeUp", "TimeUp", "Coin"), "DoorIndex", and the
    // child paths "target", "exitArrow", "countText", "cancel".
    void Load(JsonReader& in) override;

private:
    // What the door does for a grounded ball touching it.
    void DoorResult();
    void ShowCount(int coins);

    Ref<BoxCollider2D> col_;
    Ref<GameObject> trans_;
    std::vector<Ref<KeyEffect>> keyEffectList_;
    Ref<GameObject> exitArrow_;
    Ref<Animator> exitArrowAnim_;
    DoorType doorType_ = DoorType::KeyDoor;
    Ref<GameObject> countText_;
    Ref<GameObject> cancel_;
    Ref<Animator> anim_;
    bool isIn_ = false;
    std::vector<Collider2D*> cols_;

    std::string targetPath_, arrowPath_, countPath_, cancelPath_;
    bool exitStyle_ = false;
    int shownCoins_ = 0;
};

}  // namespace hamroll
