#pragma once
// The frame driver. One call of Step() is one fixed 60 Hz frame, always in this order:
//   1. hooks' BeginFrame (input)           5. LateUpdate
//   2. Start (first frame) and Update      6. sequences waiting for the end of the frame
//   3. FixedUpdate, hooks' PhysicsStep     7. deferred destruction, pending scene loads
//   4. sequences waiting on time, a frame  8. hooks' Render
//      or a condition
// Platform modules (input, physics, rendering, audio) plug in as FrameHooks.
#include <cstdint>
#include <string>
#include <vector>

namespace hamroll {

class Component;
class GameObject;
struct AsyncOperation;

class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Render() {}
    // Runtime::Reset is tearing everything down; drop references to objects.
    virtual void OnReset() {}
    // The application lost (true) or regained the foreground (audio holds still meanwhile).
    virtual void OnApplicationPause(bool /*paused*/) {}
};

enum class FramePhase { Idle, Input, Update, Physics, Sequences, LateUpdate, EndOfFrame, Cleanup, Render };

class Runtime {
public:
    // Destroys every scene and object, stops all sequences, resets time, and opens an empty
    // active scene named "Untitled". Hooks stay registered.
    static void Reset();
    static void Step();
    static void Steps(int count) { for (int i = 0; i < count; ++i) Step(); }
    static FramePhase Phase();

    static void AddHook(FrameHook* hook);
    static void RemoveHook(FrameHook* hook);

    // The application lost (true) or regained the foreground: game time stops or goes on
    // (Time::backgroundPaused), then every hook and every live component is told. The pause
    // popup's hook is a component's OnApplicationPause.
    static void BroadcastApplicationPause(bool paused);

    static size_t LiveObjectCount();
    static size_t RunningSequenceCount();

    // Internal: components enter the update list when awoken.
    static void Register(Component* component);
    static void Unregister(Component* component);
    static void RequestSceneLoad(const std::string& name, int framesDelay);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);

    // Internal: runs OnDisable and OnDestroy on every component of the objects, then deletes them.
    static void TearDown(const std::vector<GameObject*>& objects);
    static void ProcessDestroys();
};

}  // namespace hamroll
