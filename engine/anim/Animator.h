#pragma once
// Plays an animation controller on its object: keeps the parameter values and the current
// state, takes transitions, advances the state's clip, applies its keys (sprites and colours on
// the SpriteRenderer or UI Image of the object or a named child, local position / rotation /
// scale, child activity, component switches) and fires its events.
//
// Timing: one step per frame in LateUpdate, after every Update and the sequences resumed in the
// frame, so a trigger set anywhere in a frame is taken in that same frame. A step first checks
// the transitions (one may fire; a new state starts at time 0), then advances the state by the
// frame time x speed x the state's speed, firing the events passed, then applies the pose. The
// frame time is game time (nothing moves at time scale 0) unless the update mode is
// UnscaledTime (pause screens). Advance() runs a step at once, e.g. to take a state in the
// frame a trigger is set.
//
// Events: an event calls InvokeEvent(function, argument) on the object's components in order
// until one handles it; when none does, one warning per function name. Each event fires once
// per pass through its clip when played forwards: a time-0 event as the pass starts, an event
// at the clip's length as it ends, and every event passed when one step spans several passes.
// A clip played backwards (negative speed) fires no events.
//
// An animator without a usable controller (none set, or a bad file, logged by the loader)
// does nothing; it reports normalized time 1, so code waiting for "played to the end" goes on.
// When the object or the animator is disabled, the state and parameters go back to their
// defaults (unless keepStateOnDisable); values set while disabled are kept for the next run.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationOverride.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Object.h"

namespace hamroll {

class Image;
class SpriteRenderer;

class Animator : public Component {
    HAMROLL_COMPONENT(Animator)
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator();
    ~Animator() override;

    // Registers Animator with ComponentRegistry, for templates.
    static void RegisterComponent();

    // The controller by resource path ("Animations/Demo/Ball"); "" removes it. Another
    // controller drops the animation set and restarts in its default state with default
    // values; the current one again only drops the set.
    void SetController(const std::string& resourcePath);
    // An animation set (override) by resource path; "" removes it. The set names its
    // controller, which is taken first when it is not the current one. The current state and
    // parameters are kept. A bad set is logged once and the plain controller plays.
    void SetOverride(const std::string& resourcePath);
    const std::string& controllerPath() const { return controllerPath_; }
    const std::string& overridePath() const { return overridePath_; }
    const AnimatorController* controller() const { return controller_.get(); }
    bool hasController() const { return controller_ != nullptr; }

    // Parameters by name. Unknown names and wrong types log one warning per name.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at once (no transition), at a normalized time into it, and applies its
    // pose. Unknown names log one warning.
    void Play(const std::string& stateName, float normalizedTime = 0);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const;
    // Time in the current state divided by its clip's length: past 1 once it has played
    // through (a looping state counts its passes: 2.25 is a quarter into the third pass).
    float GetCurrentStateNormalizedTime() const;
    // Seconds of the current state's clip (1 for an empty state, 0 without a controller).
    float GetCurrentStateLength() const;
    // The clip the current state plays (after the animation set), or nullptr.
    const AnimationClip* currentClip() const;

    // Multiplies every state's playing speed (1 by default; 0 holds the pose).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Runs one animation step of `seconds` now (only while active and enabled).
    void Advance(float seconds);

    // Authored values: "controller", "override", "updateMode" ("normal" | "unscaled"),
    // "speed", "keepStateOnDisable".
    void Load(JsonReader& in) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Rebuild();
    void ResolveClips();
    void ResetState();
    void Step(float frameTime);
    bool EvaluateTransitions();
    bool Holds(const AnimatorTransition& t) const;
    void EnterState(int state, double time);
    void FireEvents(const AnimationClip& clip, double t0, double t1, uint64_t generation);
    void Invoke(const AnimationEvent& event);
    void ApplyPose();
    // A track's target and the components it drives there, found again only when the
    // target's component list changes.
    struct PoseTarget {
        Ref<GameObject> object;
        std::uint64_t componentsVersion = 0;
        SpriteRenderer* renderer = nullptr;
        Image* image = nullptr;
        Component* named = nullptr;  // the Enabled track's component
    };
    void ApplyTrack(const AnimationTrack& track, GameObject& target, PoseTarget& found, float t);
    GameObject* ResolveTarget(const std::string& path);
    float StateLength(int state) const;
    int Param(const std::string& name, AnimatorParameterType type) const;
    bool WarnOnce(const std::string& key) const;

    std::string controllerPath_, overridePath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimationOverride> override_;
    std::vector<const AnimationClip*> stateClips_;              // per state, after the set
    std::vector<std::unique_ptr<AnimationClip>> ownedClips_;    // the set's rewritten copies
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
    // What a callback may still be running in when the controller is swapped under it.
    std::vector<std::unique_ptr<AnimationClip>> retiredClips_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> retiredBehaviours_;
    std::vector<Value> values_;

    int state_ = -1;
    double stateTime_ = 0;
    uint64_t generation_ = 0;  // bumped whenever the state changes, to stop stale callbacks
    bool pendingEnter_ = false;  // the state's OnStateEnter is due on the next step
    bool stepping_ = false;

    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    std::unordered_map<std::string, Ref<GameObject>> targets_;
    const AnimationClip* poseClip_ = nullptr;  // the clip poseTargets_ belongs to
    std::vector<PoseTarget> poseTargets_;  // its tracks' targets, by track
    mutable std::set<std::string> warned_;
};

}  // namespace hamroll
