/*
 * Runs a state machine for one object: each step takes at most one transition, moves the state's
 * clock, fires the clip events it passed, updates the state's behaviours and writes the pose to
 * the target objects. The controller and set are shared and only read; parameter values, clock,
 * behaviours and rewritten clips belong to the animator. Callbacks may change the animator while
 * it runs, so each state change raises `generation_`, and code that has called out compares it
 * before going on. Replaced clips and behaviours wait in retired lists until a later step starts.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace hamroll {
namespace {

// A step spanning more passes than this (a tiny clip after a long pause) fires the events of
// the last passes only, so one step stays bounded.
constexpr int64_t kMaxPassesPerStep = 64;

const char* TypeText(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::RegisterComponent() { ComponentRegistry::Register<Animator>(); }

// ---- set-up ----

void Animator::SetController(const std::string& resourcePath) {
    // A path that failed to load also counts as the same, so asking for it again does not retry
    // the load.
    if (resourcePath == controllerPath_) {
        SetOverride("");  // the plain controller, state kept
        return;
    }
    controllerPath_ = resourcePath;
    // Cleared directly rather than through SetOverride, because Rebuild resolves the clips anyway.
    overridePath_.clear();
    override_.reset();
    controller_ = resourcePath.empty() ? nullptr : AnimationLoader::LoadController(resourcePath);
    Rebuild();
}

void Animator::SetOverride(const std::string& resourcePath) {
    // The path is remembered even when the set failed to load, so repeating the call does nothing.
    if (resourcePath == overridePath_) return;
    if (resourcePath.empty()) {
        overridePath_.clear();
        override_.reset();
        ResolveClips();
        return;
    }
    auto set = AnimationLoader::LoadOverride(resourcePath);
    // Must come before the two assignments below, because SetController clears the override. When
    // the controller already matches, only the clips change and the state plays on.
    if (set && set->controller != controllerPath_) SetController(set->controller);
    overridePath_ = resourcePath;
    override_ = std::move(set);
    ResolveClips();
}

void Animator::Rebuild() {
    // Kept alive rather than destroyed, because the call that led here may come from one of these
    // behaviours.
    for (auto& list : behaviours_) retiredBehaviours_.push_back(std::move(list));
    behaviours_.clear();
    values_.clear();
    targets_.clear();
    poseClip_ = nullptr;
    poseTargets_.clear();
    warned_.clear();
    // Without a controller the state stays -1, which the queries below test before touching any
    // list. A state of 0 or more therefore implies a controller.
    state_ = -1;
    stateTime_ = 0;
    ++generation_;
    pendingEnter_ = false;
    ResolveClips();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // One list per state, even if empty, so a state index is always a valid index here. A skipped
    // behaviour only shortens its own list.
    behaviours_.resize(c.states.size());
    for (size_t s = 0; s < c.states.size(); ++s)
        for (size_t b = 0; b < c.states[s].behaviours.size(); ++b) {
            const StateBehaviourDef& def = c.states[s].behaviours[b];
            auto behaviour = StateBehaviourRegistry::Create(def.type);
            if (!behaviour) {
                if (WarnOnce("behaviour:" + def.type))
                    Log::Error("animation ", c.path, " state \"", c.states[s].name, "\": behaviour type \"", def.type,
                               "\" is not registered; skipped");
                continue;
            }
            // The third argument places errors inside the whole file, for example
            // "/states/2/behaviours/0" for the first behaviour of the third state.
            JsonReader in(def.settings, c.path,
                          "/states/" + std::to_string(s) + "/behaviours/" + std::to_string(b));
            behaviour->Load(in);
            // Bad settings are logged, but the behaviour is still added with whatever it managed
            // to load.
            if (!in.Ok()) Log::Error("animation ", in.Error());
            behaviours_[s].push_back(std::move(behaviour));
        }
    ResetState();
}

// Points each state at the clip it plays: one inside the controller, or a rewritten copy owned
// here. State and clock are left alone, so swapping a set in mid-state continues at the same time.
void Animator::ResolveClips() {
    // A step or pose further up the call stack may still be reading these clips.
    for (auto& clip : ownedClips_) retiredClips_.push_back(std::move(clip));
    ownedClips_.clear();
    stateClips_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // Per clip first: states sharing a clip share its rewritten copy.
    std::vector<const AnimationClip*> clips(c.clips.size());
    for (size_t i = 0; i < c.clips.size(); ++i) {
        clips[i] = &c.clips[i];
        if (!override_) continue;
        if (auto resolved = override_->Resolve(c.clips[i])) {
            // Held by unique_ptr so that a clip's address stays the same while the vector grows;
            // `stateClips_` keeps raw pointers to them.
            ownedClips_.push_back(std::make_unique<AnimationClip>(std::move(*resolved)));
            clips[i] = ownedClips_.back().get();
        }
    }
    // A state without a clip gets null, which StateLength counts as one second and ApplyPose
    // skips.
    for (const AnimatorState& s : c.states) stateClips_.push_back(s.clip < 0 ? nullptr : clips[s.clip]);
}

void Animator::ResetState() {
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // Sized to match the controller's parameters, so an index returned by Param is valid in
    // `values_`.
    values_.assign(c.parameters.size(), Value{});
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        values_[i].f = c.parameters[i].defaultFloat;
        values_[i].i = c.parameters[i].defaultInt;
        // A trigger starts unset whatever default the controller holds.
        values_[i].b = c.parameters[i].type != AnimatorParameterType::Trigger && c.parameters[i].defaultBool;
    }
    // Quietly: behaviours hear of the default state when it next steps.
    state_ = c.defaultState;
    stateTime_ = 0;
    ++generation_;
    // While this is set, EnterState sends no exit call for the default state, since its behaviours
    // were never told of entering it. A Play before the next step therefore skips the default
    // state without a trace.
    pendingEnter_ = true;
}

void Animator::Load(JsonReader& in) {
    std::string controller, set, mode = "normal";
    // Starts from the current value, so settings without "speed" leave it as it was.
    float speed = speed_;
    in.Read("controller", controller);
    in.Read("override", set);
    in.Read("speed", speed);
    in.Read("keepStateOnDisable", keepStateOnDisable_);
    if (in.Read("updateMode", mode)) {
        if (mode == "normal") updateMode_ = UpdateMode::Normal;
        else if (mode == "unscaled") updateMode_ = UpdateMode::UnscaledTime;
        else in.Fail("updateMode", "must be \"normal\" or \"unscaled\"");
    }
    // A NaN or infinite speed would ruin the state clock at the next step, so the old speed is
    // kept.
    if (std::isfinite(speed)) speed_ = speed;
    else in.Fail("speed", "must be a number");
    // The controller goes first because switching controllers drops the set. A set that names a
    // different controller then switches to that one.
    if (!controller.empty()) SetController(controller);
    if (!set.empty()) SetOverride(set);
}

// ---- parameters ----

bool Animator::WarnOnce(const std::string& key) const { return warned_.insert(key).second; }

// Gives an index into both `parameters` and `values_`, or -1 for an unknown name, a wrong type or
// no controller. On -1 the setters do nothing and the getters return false or 0.
int Animator::Param(const std::string& name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) {
        // The "param:" and "type:" prefixes keep the two warnings for one name apart. Rebuild
        // clears the record, so a new controller can warn again.
        if (WarnOnce("param:" + name))
            Log::Warning("Animator on \"", gameObject().name(), "\": ", controllerPath_, " has no parameter \"", name,
                         "\"");
        return -1;
    }
    AnimatorParameterType actual = controller_->parameters[i].type;
    if (actual != type) {
        if (WarnOnce("type:" + name))
            Log::Warning("Animator on \"", gameObject().name(), "\": parameter \"", name, "\" of ", controllerPath_,
                         " is a ", TypeText(actual), ", not a ", TypeText(type));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    // Stays set until a transition that tests it fires, ResetTrigger clears it or the state is
    // reset.
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}
bool Animator::GetTrigger(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i].b;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
// Asks the controller directly instead of through Param, so probing for an optional parameter logs
// nothing.
bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- state queries ----

const std::string& Animator::currentStateName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return state_ < 0 ? none : controller_->states[state_].name;
}

bool Animator::IsInState(const std::string& stateName) const {
    return state_ >= 0 && controller_->states[state_].name == stateName;
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = state < 0 ? nullptr : stateClips_[state];
    return clip ? clip->length : 1.0f;
}

// Not wrapped for loops: a 0.5 s clip at 1.25 s gives 2.5. With no state the answer is 1, the
// value at the end of a pass.
float Animator::GetCurrentStateNormalizedTime() const {
    if (state_ < 0) return 1;
    return static_cast<float>(stateTime_ / StateLength(state_));
}

float Animator::GetCurrentStateLength() const { return state_ < 0 ? 0 : StateLength(state_); }

const AnimationClip* Animator::currentClip() const { return state_ < 0 ? nullptr : stateClips_[state_]; }

// ---- playing ----

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        if (WarnOnce("state:" + stateName))
            Log::Warning("Animator on \"", gameObject().name(), "\": ", controllerPath_, " has no state \"", stateName,
                         "\"");
        return;
    }
    // Negative times count as 0; 0.5 in a 2 s state starts at 1 s. Playing the current state
    // restarts it, with exit and enter calls.
    EnterState(s, std::max(0.0f, normalizedTime) * static_cast<double>(StateLength(s)));
    // Shows the new state at once instead of at the next step.
    if (isActiveAndEnabled()) ApplyPose();
}

void Animator::Advance(float seconds) {
    // Written as a negated test so that NaN is refused along with negative times. Zero passes:
    // Advance(0) takes a due transition and applies the pose without moving the clock.
    if (!isActiveAndEnabled() || !(seconds >= 0)) return;
    Step(seconds);
}

void Animator::LateUpdate() {
    float dt = updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a zero frame time nothing runs, not even transitions.
    if (dt > 0) Step(dt);
}

void Animator::OnDisable() {
    // The reset is quiet: the state being left gets no exit call, and the default state is entered
    // at the first step after enabling.
    if (!keepStateOnDisable_) ResetState();
}

// State and clock change before any callback, so a behaviour that queries the animator in
// OnStateExit already sees the new state. Exit calls come before enter calls.
void Animator::EnterState(int state, double time) {
    const int old = pendingEnter_ ? -1 : state_;
    state_ = state;
    stateTime_ = time;
    pendingEnter_ = false;
    const uint64_t generation = ++generation_;
    // A callback that changes the state again wins; the rest of these callbacks are stale.
    if (old >= 0)
        for (auto& b : behaviours_[old]) {
            b->OnStateExit(*this);
            // Returning here also keeps the loop off a list that a rebuild inside the callback has
            // destroyed.
            if (generation != generation_) return;
        }
    for (auto& b : behaviours_[state]) {
        b->OnStateEnter(*this);
        if (generation != generation_) return;
    }
}

// Tests without changing anything. A transition with neither exit time nor conditions holds at
// once.
bool Animator::Holds(const AnimatorTransition& t) const {
    // An exit time of 1.5 on a 0.5 s looping clip is reached when the state clock shows 0.75 s.
    if (t.exitTime && GetCurrentStateNormalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        const bool isInt = controller_->parameters[c.parameter].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            // Bools and triggers share the field `b`, so this mode serves both.
            case AnimatorCondition::Mode::If: ok = v.b; break;
            case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
            case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
            // Equality compares the integer field only; the threshold is stored as a float and cut
            // to a whole number first.
            case AnimatorCondition::Mode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case AnimatorCondition::Mode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::EvaluateTransitions() {
    const AnimatorController& c = *controller_;
    const AnimatorTransition* fired = nullptr;
    // Without the test against the current state, an any-state transition whose bool stays true
    // would restart its own target at every step.
    for (const AnimatorTransition& t : c.anyStateTransitions)
        if ((t.canTransitionToSelf || t.to != state_) && Holds(t)) {
            fired = &t;
            break;
        }
    if (!fired)
        for (const AnimatorTransition& t : c.states[state_].transitions)
            if (Holds(t)) {
                fired = &t;
                break;
            }
    if (!fired) return false;
    // Only the winner's triggers are cleared; others stay set for a later step. This happens
    // before EnterState, so a callback that sets the same trigger again keeps it set.
    for (const AnimatorCondition& cond : fired->conditions)
        if (c.parameters[cond.parameter].type == AnimatorParameterType::Trigger) values_[cond.parameter].b = false;
    // Time played beyond the exit point is not carried over; the new state starts at 0.
    EnterState(fired->to, 0);
    return true;
}

void Animator::Step(float frameTime) {
    // `stepping_` turns away a nested step, such as a behaviour or event handler calling Advance.
    if (!controller_ || stepping_ || state_ < 0) return;
    // Released here rather than at the swap, when the code that caused it could still have been
    // running inside them.
    retiredClips_.clear();
    retiredBehaviours_.clear();
    stepping_ = true;
    // Clears the flag on every way out, including the early return below.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{stepping_};
    // Callbacks may swap the controller or the set; keep what they may still be reading alive.
    const auto keepController = controller_;
    const auto keepSet = override_;

    if (pendingEnter_) EnterState(state_, stateTime_);
    // Runs before the clock moves, so exit times see the time reached by the previous step. A 0.5
    // s clip going from 0.48 to 0.51 fires its end events in this step, and a transition with exit
    // time 1 leaves in the next.
    EvaluateTransitions();
    // The enter and exit callbacks just run may have removed the controller.
    if (!controller_ || state_ < 0) return;

    // Taken after the transition, so only changes made by the events and behaviours below count as
    // interruptions.
    const uint64_t generation = generation_;
    const AnimatorState& state = controller_->states[state_];
    const AnimationClip* clip = stateClips_[state_];
    // The factors multiply: animator speed 2, state speed 1.5 and a parameter of 0.5 give 1.5, so
    // a 0.02 s frame moves the clock by 0.03 s.
    double rate = static_cast<double>(speed_) * state.speed;
    if (state.speedParameter >= 0) rate *= values_[state.speedParameter].f;
    const double t0 = stateTime_;
    const double t1 = t0 + frameTime * rate;
    // Events fire only when time runs forward or stands still. Backwards, a looping 0.5 s clip
    // that reaches -0.2 gains one whole length and lands on 0.3.
    if (t1 >= t0) {
        // Set before the events, so handlers read the new time, and a state change made by a
        // handler is not overwritten afterwards.
        stateTime_ = t1;
        if (clip && !clip->events.empty()) FireEvents(*clip, t0, t1, generation);
    } else if (clip && clip->loop) {
        // Backwards: wrap round, keeping the time non-negative.
        stateTime_ = t1 < 0 ? t1 + clip->length * std::ceil(-t1 / clip->length) : t1;
    } else {
        // A clip that plays once, or a state without a clip, stops at its start when run
        // backwards.
        stateTime_ = std::max(0.0, t1);
    }

    // If an event changed the state, the new state's behaviours get their first update in the next
    // step.
    if (generation == generation_ && isActiveAndEnabled())
        for (auto& b : behaviours_[state_]) {
            b->OnStateUpdate(*this, frameTime);
            // Leaves the loop but not the step, so the newly entered state still gets its pose
            // below.
            if (generation != generation_) break;
        }
    // Poses whichever state is current now, which need not be the one this step began with.
    if (controller_ && state_ >= 0 && isActiveAndEnabled()) ApplyPose();
}

// Fires the events that lie between two readings of the state clock. `generation` is the caller's
// mark of the state they belong to.
void Animator::FireEvents(const AnimationClip& clip, double t0, double t1, uint64_t generation) {
    const double length = clip.length;
    // An event before the clip's end fires when a step's [t0, t1) holds it; one at the very end
    // when (t0, t1] does, so it fires in the step that completes the pass, before a transition
    // waiting on that end can leave the state.
    auto due = [&](double eventTime, double at) {
        // For a 0.5 s clip, an event at 0.3 is missed by the step 0.28 to 0.3 and caught by the
        // next one, which starts at 0.3. An event at 0.5 fires in the step that ends at 0.5. Steps
        // that share a boundary thus neither repeat nor lose an event.
        return eventTime < length ? (t0 <= at && at < t1) : (t0 < at && at <= t1);
    };
    // False means that the handler changed the state or disabled the animator; the remaining
    // events are then dropped.
    auto fire = [&](const AnimationEvent& e) {
        Invoke(e);
        return generation == generation_ && isActiveAndEnabled();
    };
    // The clock may run past the end, but each event has one possible time, so it does not fire
    // again there.
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events)
            if (due(e.time, e.time) && !fire(e)) return;
        return;
    }
    // Passes are numbered from 0 on the unwrapped clock. For a 0.5 s clip going from 0.9 to 1.1
    // they are 1 and 2; an event at 0 is tested at 0.5 and 1.0, and fires for 1.0.
    int64_t first = static_cast<int64_t>(std::floor(t0 / length));
    const int64_t last = static_cast<int64_t>(std::floor(t1 / length));
    // The loop includes both ends, so if `last` is 1000 it starts at pass 936.
    if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
    for (int64_t pass = first; pass <= last; ++pass)
        for (const AnimationEvent& e : clip.events)
            if (due(e.time, pass * length + e.time) && !fire(e)) return;
}

void Animator::Invoke(const AnimationEvent& event) {
    GameObject& object = gameObject();
    // Goes by index and reads the size afresh each round, because a handler may add or remove
    // components. The first component that accepts the event ends the search.
    for (size_t i = 0; i < object.components().size(); ++i)
        if (object.components()[i]->InvokeEvent(event.function, event.argument)) return;
    if (WarnOnce("event:" + event.function))
        Log::Warning("Animator on \"", object.name(), "\": no component handles the animation event \"",
                     event.function, "\" (", controllerPath_, ")");
}

// ---- pose ----

GameObject* Animator::ResolveTarget(const std::string& path) {
    if (path.empty()) return &gameObject();
    // The first request for a path creates an empty reference, which the lookup below fills.
    Ref<GameObject>& ref = targets_[path];
    // A cached child is used only while it exists and is still below this object; one moved
    // elsewhere is searched for again by path.
    if (GameObject* cached = ref.Get(); cached && cached->transform().IsChildOf(&transform())) return cached;
    Transform* found = transform().Find(path);
    if (!found) {
        // Left empty so that the next pose searches again and finds a child added later, while the
        // warning is not repeated.
        ref.Reset();
        if (WarnOnce("target:" + path))
            Log::Warning("Animator on \"", gameObject().name(), "\": no child \"", path, "\" to animate (",
                         controllerPath_, ")");
        return nullptr;
    }
    ref = &found->gameObject();
    return ref.Get();
}

void Animator::ApplyPose() {
    const AnimationClip* clip = stateClips_[state_];
    // A state without a clip writes nothing, so targets keep the values they last had.
    if (!clip) return;
    const float t = clip->ClipTime(stateTime_);
    const uint64_t generation = generation_;
    // The tracks' targets are kept per clip, so a steady pose looks no paths up by name.
    if (poseClip_ != clip || poseTargets_.size() != clip->tracks.size()) {
        poseClip_ = clip;
        poseTargets_.assign(clip->tracks.size(), PoseTarget());
    }
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationTrack& track = clip->tracks[i];
        PoseTarget& found = poseTargets_[i];
        GameObject* target = found.object.Get();
        // An empty path means the animated object itself, which needs no check that it is still a
        // child.
        if (!target || (!track.target.empty() && !target->transform().IsChildOf(&transform()))) {
            target = ResolveTarget(track.target);
            found.object = target;
        }
        if (target) ApplyTrack(track, *target, found, t);
        // Switching a child on runs its OnEnable, which may change this animator.
        if (generation != generation_) return;
    }
}

// Writes one track's value at clip time `t` to its target. `found` carries the component pointers
// from pose to pose.
void Animator::ApplyTrack(const AnimationTrack& track, GameObject& target, PoseTarget& found, float t) {
    Transform& tr = target.transform();
    // Components are looked up again only when the target's component version differs from the one
    // noted, which spares a search per track and frame. An Image is sought only when there is no
    // SpriteRenderer.
    if (found.componentsVersion != target.componentsVersion()) {
        found.componentsVersion = target.componentsVersion();
        found.renderer = target.GetComponent<SpriteRenderer>();
        found.image = found.renderer ? nullptr : target.GetComponent<Image>();
        found.named = track.property == AnimatedProperty::Enabled ? target.GetComponentByTypeName(track.component)
                                                                  : nullptr;
    }
    auto missing = [&](const char* what) {
        // Keyed by target and missing part, so a track that cannot be applied warns once rather
        // than at every pose.
        if (WarnOnce("component:" + target.name() + ":" + what))
            Log::Warning("Animator on \"", gameObject().name(), "\": \"", target.name(), "\" has no ", what,
                         " to animate (", controllerPath_, ")");
    };
    switch (track.property) {
        case AnimatedProperty::Sprite: {
            const std::string& sprite = track.SpriteAt(t);
            if (auto* r = found.renderer) {
                // A sprite track holds one key over many frames, so the sprite is set only when it
                // differs.
                if (r->sprite() != sprite) r->SetSprite(sprite);
            } else if (auto* image = found.image) {
                if (image->sprite() != sprite) image->SetSprite(sprite);
            } else {
                missing("SpriteRenderer or Image");
            }
            break;
        }
        case AnimatedProperty::Color:
            if (auto* r = found.renderer) r->SetColor(track.ColorAt(t));
            else if (auto* image = found.image) image->SetColor(track.ColorAt(t));
            else missing("SpriteRenderer or Image");
            break;
        case AnimatedProperty::FlipX:
        case AnimatedProperty::FlipY:
            // Flips are applied to a SpriteRenderer alone; a target with just an Image gets the
            // warning.
            if (auto* r = found.renderer) {
                if (track.property == AnimatedProperty::FlipX) r->SetFlipX(track.FlagAt(t));
                else r->SetFlipY(track.FlagAt(t));
            } else {
                missing("SpriteRenderer");
            }
            break;
        case AnimatedProperty::Position: {
            Vector3 p = track.VectorAt(t);
            // Keeps the depth that other code gave the target when no key mentions z.
            if (!track.keysZ) p.z = tr.localPosition().z;
            tr.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::Rotation:
            // Replaces the whole local rotation with a turn about z; the angle in degrees sits in
            // x.
            tr.SetLocalRotation(Quaternion::AngleZ(track.VectorAt(t).x));
            break;
        case AnimatedProperty::Scale: {
            Vector3 s = track.VectorAt(t);
            if (!track.keysZ) s.z = tr.localScale().z;
            tr.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::Active:
            // Switched only on a real change, because activating an object runs its callbacks.
            if (target.activeSelf() != track.FlagAt(t)) target.SetActive(track.FlagAt(t));
            break;
        case AnimatedProperty::Enabled:
            if (Component* c = found.named) {
                // The same rule as for Active: a component already in the wanted state is left
                // alone.
                if (c->enabled() != track.FlagAt(t)) c->SetEnabled(track.FlagAt(t));
            } else {
                missing(track.component.c_str());
            }
            break;
    }
}

}  // namespace hamroll
