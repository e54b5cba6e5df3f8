#pragma once
// Every projectile of the game scene comes from this one pool (GameCtrl::GetBulletPool()).
// The pool makes startBulletCount bullets from the bullet template when it wakes, as inactive
// children; a shot with none free doubles the pool at once. Bullets are never destroyed: the
// pool only grows, and BulletClear sends every one back.
//
// Authored values: "bulletTemplate" (default "Bullet"), "startBulletCount" (default 20).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/monsters/BulletLibrary.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class BulletBase;

class BulletPool : public Component {
    HAMROLL_COMPONENT(BulletPool)
public:
    std::vector<Ref<BulletBase>> Bullets;
    int startBulletCount = 20;

    // Fires a free bullet (the pool doubles when none is free); null when the pool is empty
    // (a pool that started with 0 bullets, or a missing template).
    BulletBase* Fire(BulletLibrary::BulletType type, float movespeed, float direction, Vector3 position);
    // Returns every bullet to the pool.
    void BulletClear();

    // Sets the template and start count and makes the start bullets, unless bullets exist.
    void Setup(const std::string& bulletTemplate, int count);
    int Count() const { return static_cast<int>(Bullets.size()); }
    // The room's edges on screen, shared by the pool's bullets (one camera lookup for all).
    RoomWrap& Room() { return room_; }
    int ActiveCount() const;

    void Awake() override;
    void Load(JsonReader& in) override;

private:
    void AddBullets(int count);
    BulletBase* FirstFree() const;

    std::string bulletTemplate_ = "Bullet";
    bool created_ = false;
    bool reported_ = false;
    RoomWrap room_;
};

}  // namespace hamroll
