/*
 * Keeps a child key inactive until KeyRelease brings it out and switches the web off.
 */
#include "game/objects/TutorialKeyWeb.h"

#include "game/core/GameCtrl.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/Key.h"

namespace hamroll {

Key* TutorialKeyWeb::HeldKey() const { return key_.Get(); }

void TutorialKeyWeb::OnDestroy() { StageObjects::Delist(this); }

void TutorialKeyWeb::Awake() {
    StageObjects::Enlist(this);
    if (key_) return;
    key_ = gameObject().GetComponentInChildren<Key>(true);
    // A Key on the web's own object is left active, since hiding it would switch off the web as
    // well.
    if (Key* k = key_.Get(); k && &k->gameObject() != &gameObject()) k->gameObject().SetActive(false);
}

void TutorialKeyWeb::KeyRelease() {
    if (GameCtrl* ctrl = GameCtrl::Current())
        if (EffectManager* effects = ctrl->GetEffectManager())
            effects->GetEffect(EffectLibrary::EffectType::DUST_BIG, transform().position());
    if (Key* k = key_.Get(); k && &k->gameObject() != &gameObject()) {
        Transform& t = k->transform();
        Transform* parent = t.parent();
        // For a direct child of the web this is the web's own parent. The key must leave before
        // the web is deactivated, or it would go inactive with it.
        t.SetParent(parent ? parent->parent() : nullptr, true);
        k->gameObject().SetActive(true);
    }
    gameObject().SetActive(false);
}

}  // namespace hamroll
