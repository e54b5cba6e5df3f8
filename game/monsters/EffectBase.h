#pragma once
// One pooled visual effect: an object with an Animator whose controller has the triggers
// "play" and "stop". Play activates the object and fires "play"; while active, the effect
// stops itself as soon as the current state of its animation has played once (normalized time
// 1), so a looping clip still ends after one pass. A stopped effect is inactive and free for
// reuse by its owner at once. Effects are never destroyed by the pool.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/monsters/EffectLibrary.h"

namespace hamroll {

class Animator;
class EffectManager;

class EffectBase : public Component {
    HAMROLL_COMPONENT(EffectBase)
public:
    // The manager that created it (empty for an effect made outside a pool).
    Ref<EffectManager> owner;
    EffectLibrary::EffectType EffectType = EffectLibrary::EffectType::NONE;
    // The two trigger names, in this order: play, stop.
    static constexpr std::array<const char*, 2> triggerIndex = {"play", "stop"};

    void Play();
    void Stop();
    // The animation played (this object's Animator, or the first one below it).
    Animator* animator() const { return animator_.Get(); }

    void Awake() override;
    void Update() override;

private:
    Ref<Animator> animator_;
};

}  // namespace hamroll
