/*
 * Hands out visual effects from a pool that grows on demand. GetEffect looks for an inactive
 * effect of the type, lets AddEffects instantiate a batch from the catalogue's template if there
 * is none, then places and plays one. An effect's own active flag is the only record of whether it
 * is in use, so stopping it is all it takes to return it.
 */
#include "game/monsters/EffectManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/monsters/EffectBase.h"
#include "game/monsters/IdleMotionChanger.h"

namespace hamroll {

void EffectManager::RegisterComponents() {
    ComponentRegistry::Register<EffectManager>();
    ComponentRegistry::Register<EffectBase>();
    StateBehaviourRegistry::Register<IdleMotionChanger>();
    if (!ComponentRegistry::Has(Animator::kTypeName)) Animator::RegisterComponent();
}

void EffectManager::Load(JsonReader& in) {
    in.Read("library", libraryPath_);
    // Read into a copy so that a rejected value leaves the old count. A count of 0 would make
    // AddEffects add nothing and GetEffect return nullptr.
    int count = addedEffectCount;
    if (in.Read("addedEffectCount", count)) {
        if (count < 1) in.Fail("addedEffectCount", "must be at least 1");
        else addedEffectCount = count;
    }
}

void EffectManager::Awake() {
    // A catalogue assigned before Awake is kept.
    if (!EffectList && !libraryPath_.empty()) EffectList = EffectLibrary::Load(libraryPath_);
}

EffectBase* EffectManager::FindFree(EffectLibrary::EffectType type) const {
    for (const auto& ref : EffectPool) {
        EffectBase* effect = ref.Get();
        if (effect && effect->EffectType == type && !effect->gameObject().activeSelf()) return effect;
    }
    return nullptr;
}

void EffectManager::AddEffects(EffectLibrary::EffectType type) {
    const ObjectTemplate* tmpl = EffectList ? EffectList->GetEffect(type) : nullptr;
    if (!tmpl) {
        // insert reports true only for a type not seen before, which limits the log to one line
        // per type.
        if (reported_.insert(type).second)
            Log::Error("EffectManager: effect type ", EffectLibrary::TypeName(type), " is not in the catalogue ",
                       EffectList ? libraryPath_ : std::string("(none loaded)"), "; nothing is shown");
        return;
    }
    for (int i = 0; i < addedEffectCount; ++i) {
        GameObject* object = Templates::Instantiate(*tmpl, &transform());
        if (!object) return;
        auto* effect = object->GetComponent<EffectBase>();
        if (!effect) effect = object->AddComponent<EffectBase>();
        effect->EffectType = type;
        effect->owner = this;
        // FindFree takes only inactive effects, so without this the new batch would never be
        // found.
        object->SetActive(false);
        EffectPool.emplace_back(effect);
    }
}

EffectBase* EffectManager::GetEffect(EffectLibrary::EffectType type, Vector3 position) {
    if (type == EffectLibrary::EffectType::NONE) return nullptr;
    EffectBase* effect = FindFree(type);
    if (!effect) {
        // With the default batch of 5 and five SHOT effects playing, a sixth request grows that
        // type to 10 and plays the first new one.
        AddEffects(type);
        effect = FindFree(type);
    }
    if (!effect) return nullptr;
    effect->transform().SetPosition(position);
    effect->Play();
    return effect;
}

int EffectManager::PoolCount(EffectLibrary::EffectType type) const {
    int n = 0;
    for (const auto& ref : EffectPool)
        if (ref && ref->EffectType == type) ++n;
    return n;
}

int EffectManager::ActiveCount(EffectLibrary::EffectType type) const {
    int n = 0;
    for (const auto& ref : EffectPool)
        if (ref && ref->EffectType == type && ref->gameObject().activeSelf()) ++n;
    return n;
}

}  // namespace hamroll
