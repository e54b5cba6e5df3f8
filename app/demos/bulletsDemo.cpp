// The bullets demo: every bullet type fired in slow fans from its own spot, a row per type,
// and a target marker bursting into a ring now and then, over world 1's backdrop.
#include "app/Demo.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/GameScene.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/TargetBullet.h"

namespace hamroll {
namespace {

class BulletShow : public Component {
    HAMROLL_COMPONENT(BulletShow)
public:
    BulletPool* pool = nullptr;
    TargetBullet* target = nullptr;

    void Start() override {
        for (int i = 0; i < BulletLibrary::BulletTypeCount; ++i) StartSequence(Fan(static_cast<BulletLibrary::BulletType>(i), i));
        StartSequence(Burst());
    }

private:
    // Three shots a second from the left edge of the type's row, sweeping up and down.
    Sequence Fan(BulletLibrary::BulletType type, int row) {
        const Vector3 from{1.0f, 29.0f - row * 3.2f, 0};
        for (int shot = 0;; ++shot) {
            const float direction = -20.0f + 10.0f * static_cast<float>(shot % 5);
            pool->Fire(type, 4, direction, from);
            co_await WaitSeconds(0.35f);
        }
    }
    Sequence Burst() {
        for (;;) {
            target->Aim({13.5f, 16});
            co_await WaitSeconds(1.2f);
            target->Bomb();
            co_await WaitSeconds(1.0f);
        }
    }
};

void BulletsSetup(const Options&) {
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    Camera::CreateMain()->SetBackgroundColor({0.66f, 0.87f, 0.94f, 1});
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform().SetPosition({9, 16, 0});
    auto* art = backdrop->AddComponent<SpriteRenderer>();
    art->SetSprite("Sprites/Backgrounds/World1");
    art->SetSize({18, 32});
    art->SetSortingLayer("Background");
    auto* show = GameObject::Create("BulletShow")->AddComponent<BulletShow>();
    show->pool = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    GameObject* marker = Templates::Instantiate("TargetBullet");
    show->target = marker ? marker->GetComponent<TargetBullet>() : nullptr;
    if (!show->target) GameObject::Destroy(&show->gameObject());
}

HAMROLL_DEMO("bullets", BulletsSetup);

}  // namespace
}  // namespace hamroll
