#pragma once
// The pool of visual effects of one game-scene visit (owned by the stage controller). Effects
// are asked for by type and position; the pool keeps every effect it ever made as an inactive
// child of its object and grows by addedEffectCount (5) effects of a type whenever none of
// that type is free. Nothing here destroys an effect; they go with the manager's object.
//
// Authored values: "library" (catalogue resource path, default Effects/EffectLibrary),
// "addedEffectCount".
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/monsters/EffectLibrary.h"

namespace hamroll {

class EffectBase;

class EffectManager : public Component {
    HAMROLL_COMPONENT(EffectManager)
public:
    std::vector<Ref<EffectBase>> EffectPool;
    std::shared_ptr<const EffectLibrary> EffectList;
    int addedEffectCount = 5;

    // Registers EffectManager and EffectBase with the template registry and IdleMotionChanger
    // with the animation state behaviours. Call once at start-up (repeating is harmless).
    static void RegisterComponents();

    // Starts a free effect of `type` at `position` (growing the pool when none is free) and
    // returns it; nullptr for NONE or a type the catalogue does not hold (logged once per type).
    EffectBase* GetEffect(EffectLibrary::EffectType type, Vector3 position);

    // How many effects of a type the pool holds, and how many of them are playing.
    int PoolCount(EffectLibrary::EffectType type) const;
    int ActiveCount(EffectLibrary::EffectType type) const;

    void Awake() override;
    void Load(JsonReader& in) override;

private:
    EffectBase* FindFree(EffectLibrary::EffectType type) const;
    void AddEffects(EffectLibrary::EffectType type);
    std::string libraryPath_ = EffectLibrary::DefaultPath;
    std::set<EffectLibrary::EffectType> reported_;
};

}  // namespace hamroll
