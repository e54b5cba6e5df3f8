#pragma once
// A state machine of animation states: its parameters (with their defaults), states (each
// plays one clip), the transitions between them and the clips themselves. Loaded once per
// resource path and shared, read-only, by every Animator that uses it; an Animator keeps the
// parameter values and the current state. The JSON form is documented in AnimationLoader.h.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace hamroll {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    // If: the trigger is set / the bool is true. IfNot: the bool is false. The rest compare an
    // int or float parameter with `threshold` (Equals and NotEqual: ints and bools only).
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;  // index into AnimatorController::parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = 0;  // state index
    std::vector<AnimatorCondition> conditions;
    // When set, the transition may fire only once the state's normalized time has reached it
    // (loops count: 1.5 is halfway through the second pass). A transition with no conditions
    // needs an exit time.
    std::optional<float> exitTime;
    // For "any state" transitions: whether it may fire while already in the target state
    // (restarting it).
    bool canTransitionToSelf = false;
};

// A per-state behaviour named in data ("IdleMotionChanger"), made through StateBehaviourRegistry
// for each Animator; `settings` is its JSON block.
struct StateBehaviourDef {
    std::string type;
    Json settings;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips; -1: an empty state (keys nothing, lasts 1 s)
    float speed = 1;
    // A float parameter multiplying `speed` (negative plays backwards); -1 for none.
    int speedParameter = -1;
    std::vector<AnimatorTransition> transitions;  // checked in order
    std::vector<StateBehaviourDef> behaviours;
};

class AnimatorController {
public:
    std::string path;  // resource path it was loaded from (or the `where` of a parsed text)
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
    std::vector<AnimationClip> clips;
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
    const AnimationClip* Clip(const std::string& name) const {
        int i = FindClip(name);
        return i < 0 ? nullptr : &clips[i];
    }

    // Reads a whole controller document. On failure returns nullopt and sets *error to
    // "<where> at <JSON pointer>: <problem>".
    static std::optional<AnimatorController> Parse(const Json& document, const std::string& where, std::string* error);
};

}  // namespace hamroll
