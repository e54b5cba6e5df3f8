/*
 * Keeps a list of bullets created from one template and lends out those whose object is inactive.
 * Being active is the only mark of being in use, so a bullet becomes available again once
 * ReturnToPool deactivates it. The list grows on demand and is not shrunk here.
 */
#include "game/monsters/BulletPool.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/monsters/BulletBase.h"

namespace hamroll {

void BulletPool::Load(JsonReader& in) {
    in.Read("bulletTemplate", bulletTemplate_);
    in.Read("startBulletCount", startBulletCount);
    if (startBulletCount < 0) {
        in.Fail("startBulletCount", "must be 0 or more");
        startBulletCount = 0;
    }
}

void BulletPool::Awake() {
    // A Setup call made before Awake wins, and the authored template and count are then ignored.
    if (!created_) Setup(bulletTemplate_, startBulletCount);
}

void BulletPool::Setup(const std::string& bulletTemplate, int count) {
    if (!Bullets.empty()) return;
    bulletTemplate_ = bulletTemplate;
    startBulletCount = count;
    created_ = true;
    AddBullets(count);
}

void BulletPool::AddBullets(int count) {
    const ObjectTemplate* tmpl = Templates::Get(bulletTemplate_);
    if (!tmpl) {
        // One flag covers both failure messages, so repeated attempts to grow do not flood the
        // log.
        if (!reported_) Log::Error("bullet pool: template \"", bulletTemplate_, "\" is not loaded; no bullets");
        reported_ = true;
        return;
    }
    for (int i = 0; i < count; ++i) {
        GameObject* copy = Templates::Instantiate(*tmpl, &transform());
        BulletBase* bullet = copy ? copy->GetComponent<BulletBase>() : nullptr;
        if (!bullet) {
            if (!reported_) Log::Error("bullet pool: template \"", bulletTemplate_, "\" has no BulletBase; no bullets");
            reported_ = true;
            if (copy) GameObject::Destroy(copy);
            return;
        }
        bullet->Register(this);
        // Deactivated before it joins the list, since FirstFree would otherwise take it for a
        // bullet in flight.
        copy->SetActive(false);
        Bullets.emplace_back(bullet);
    }
}

BulletBase* BulletPool::FirstFree() const {
    for (const Ref<BulletBase>& ref : Bullets)
        if (BulletBase* b = ref.Get(); b && !b->gameObject().activeSelf()) return b;
    return nullptr;
}

BulletBase* BulletPool::Fire(BulletLibrary::BulletType type, float movespeed, float direction, Vector3 position) {
    BulletBase* bullet = FirstFree();
    // Growth doubles the pool: 8 bullets become 16, then 32. An empty pool has nothing to double,
    // so Fire returns null, as it does when no copy could be made.
    if (!bullet && !Bullets.empty()) {
        AddBullets(static_cast<int>(Bullets.size()));
        bullet = FirstFree();
    }
    if (bullet) bullet->Fire(type, movespeed, direction, position);
    return bullet;
}

void BulletPool::BulletClear() {
    // Idle bullets are included, which is harmless because ReturnToPool leaves early for them.
    for (const Ref<BulletBase>& ref : Bullets)
        if (BulletBase* b = ref.Get()) b->ReturnToPool();
}

int BulletPool::ActiveCount() const {
    int n = 0;
    for (const Ref<BulletBase>& ref : Bullets)
        if (BulletBase* b = ref.Get(); b && b->gameObject().activeSelf()) ++n;
    return n;
}

}  // namespace hamroll
