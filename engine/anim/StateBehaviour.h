#pragma once
// Behaviour attached to one state of an animation controller, named in the controller's data
// ("behaviours": [{"type": "IdleMotionChanger", ...}]). Each Animator makes its own instances
// when it takes the controller, so a behaviour may keep per-object state. Game code registers
// the types it provides once at start-up: StateBehaviourRegistry::Register<IdleMotionChanger>().
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace hamroll {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    // Authored settings from the behaviour's block; report a bad value with in.Fail.
    virtual void Load(JsonReader&) {}
    // The state was entered (by a transition or Play).
    virtual void OnStateEnter(Animator&) {}
    // Once per animation step while the state is current; deltaTime is the step's frame time
    // (game or unscaled time, before the animator's speed).
    virtual void OnStateUpdate(Animator&, float /*deltaTime*/) {}
    // Another state was entered.
    virtual void OnStateExit(Animator&) {}
};

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
    static void Register(const std::string& typeName, Factory factory);
    // T declares `static constexpr const char* kTypeName`.
    template <class T> static void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<StateBehaviour> Create(const std::string& typeName);  // nullptr: unknown
    static bool Has(const std::string& typeName);
};

}  // namespace hamroll
