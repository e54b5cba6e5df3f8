/*
 * Turns a parsed JSON document into an AnimatorController, checking it strictly and giving up at
 * the first problem. Parse wraps the document in a JsonReader and hands it to ParseController,
 * which fills one controller section by section through the smaller parse functions. Names used in
 * the file for parameters, clips and states are resolved here to indices into the controller's
 * vectors, so each section is read only after the ones it refers to. A helper that returns false
 * ends the whole parse, and the partly filled controller is dropped instead of returned. The Find
 * methods serve both this parsing and later lookups by name.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLoader.h"

namespace hamroll {
namespace {

// Linear search that returns the first match, or -1 when there is none. The parser stores the
// results as references, so reordering or erasing items after parsing would make stored indices
// point at the wrong entries.
template <class T> int IndexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// Tests presence only; the type is left to the Read that follows. It is a separate step because
// Read is also called for members a file may leave out.
bool Require(JsonReader& in, const char* name) {
    if (in.Has(name)) return true;
    in.Fail(name, "is missing");
    return false;
}

// The type decides which of the default fields is filled. An unrecognised type is an error, so no
// parameter gets through with a guessed type.
bool ParseParameter(JsonReader& in, AnimatorParameter& p) {
    std::string type;
    if (!Require(in, "name") || !in.Read("name", p.name) || !Require(in, "type") || !in.Read("type", type))
        return false;
    if (p.name.empty()) {
        in.Fail("name", "is empty");
        return false;
    }
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        return in.Read("default", p.defaultFloat);
    }
    if (type == "int") {
        p.type = AnimatorParameterType::Int;
        return in.Read("default", p.defaultInt);
    }
    if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        return in.Read("default", p.defaultBool);
    }
    if (type == "trigger") {
        // A trigger's "default" is not read, so one written in the file has no effect.
        p.type = AnimatorParameterType::Trigger;
        return true;
    }
    in.Fail("type", "must be \"float\", \"int\", \"bool\" or \"trigger\"");
    return false;
}

// Needs c.parameters to be complete: the condition stores the parameter's index, and that
// parameter's type decides which comparisons are legal and which mode results.
bool ParseCondition(JsonReader& in, const AnimatorController& c, AnimatorCondition& out) {
    std::string name;
    if (!in.IsObject()) {
        in.Fail("param", "condition must be an object");
        return false;
    }
    if (!Require(in, "param") || !in.Read("param", name)) return false;
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) {
        in.Fail("param", "unknown parameter \"" + name + "\"");
        return false;
    }
    static const char* const kOps[] = {"equals", "notEquals", "greater", "less"};
    const char* op = nullptr;
    // Goes through all four operators even after a match, so a second one is caught. With
    // "greater" and "equals" both present, "equals" is taken first and the error names "greater",
    // following the order of kOps and not that of the file.
    for (const char* candidate : kOps)
        if (in.Has(candidate)) {
            if (op) {
                in.Fail(candidate, "a condition compares once");
                return false;
            }
            op = candidate;
        }
    const AnimatorParameter& p = c.parameters[out.parameter];
    // Empty when the condition has no operator, which keeps the string comparisons below valid
    // without a null check.
    const std::string opName = op ? op : "";
    switch (p.type) {
        case AnimatorParameterType::Trigger:
            if (op) {
                in.Fail(op, "a trigger takes no comparison");
                return false;
            }
            out.mode = AnimatorCondition::Mode::If;
            return true;
        // Every form is reduced to If or IfNot. No operator means "is true". For {"notEquals":
        // false}, value is read as false, then flipped to true, giving If; {"equals": false} gives
        // IfNot.
        case AnimatorParameterType::Bool: {
            bool value = true;
            if (op && opName != "equals" && opName != "notEquals") {
                in.Fail(op, "a bool compares with \"equals\" or \"notEquals\"");
                return false;
            }
            // Checked before get<bool>(), which throws on a JSON value of another type instead of
            // reporting through the reader.
            if (op && !in.Get(op)->is_boolean()) {
                in.Fail(op, "must be true or false");
                return false;
            }
            if (op) value = in.Get(op)->get<bool>();
            if (opName == "notEquals") value = !value;
            out.mode = value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
            return true;
        }
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float: {
            const bool isInt = p.type == AnimatorParameterType::Int;
            // Numbers have no default comparison, so a missing operator is an error, reported on
            // "param" because there is no operator member to point at. Floats are also refused
            // exact equality.
            if (!op || (!isInt && (opName == "equals" || opName == "notEquals"))) {
                in.Fail(op ? op : "param", isInt ? "an int compares with \"equals\", \"notEquals\", \"greater\" or \"less\""
                                                 : "a float compares with \"greater\" or \"less\"");
                return false;
            }
            const Json* v = in.Get(op);
            // For an int parameter the JSON number itself must be an integer: 3 passes, while 2.5
            // and also 3.0 are refused.
            if (!v->is_number() || (isInt && !v->is_number_integer())) {
                in.Fail(op, isInt ? "must be a whole number" : "must be a number");
                return false;
            }
            out.threshold = v->get<float>();
            out.mode = opName == "equals"      ? AnimatorCondition::Mode::Equals
                       : opName == "notEquals" ? AnimatorCondition::Mode::NotEqual
                       : opName == "greater"   ? AnimatorCondition::Mode::Greater
                                               : AnimatorCondition::Mode::Less;
            return true;
        }
    }
    return false;
}

// Looks up the target state by name, so every state name must already be in c.states.
bool ParseTransition(JsonReader& in, const AnimatorController& c, AnimatorTransition& t) {
    std::string to;
    if (!in.IsObject()) {
        in.Fail("to", "transition must be an object");
        return false;
    }
    if (!Require(in, "to") || !in.Read("to", to)) return false;
    t.to = c.FindState(to);
    if (t.to < 0) {
        in.Fail("to", "unknown state \"" + to + "\"");
        return false;
    }
    if (in.Has("exitTime")) {
        float exit = 0;
        if (!in.Read("exitTime", exit)) return false;
        // The finite test is needed as well as the sign test, since neither infinity nor NaN is
        // less than 0.
        if (exit < 0 || !std::isfinite(exit)) {
            in.Fail("exitTime", "must be 0 or more");
            return false;
        }
        t.exitTime = exit;
    }
    if (!in.Read("canTransitionToSelf", t.canTransitionToSelf)) return false;
    if (const Json* conds = in.Get("conditions")) {
        if (!conds->is_array()) {
            in.Fail("conditions", "must be a list");
            return false;
        }
        for (size_t i = 0; i < conds->size(); ++i) {
            JsonReader ci = in.Element((*conds)[i], i, "conditions");
            AnimatorCondition cond;
            if (!ParseCondition(ci, c, cond)) return false;
            t.conditions.push_back(cond);
        }
    }
    // An empty "conditions" list counts the same as none at all.
    if (t.conditions.empty() && !t.exitTime) {
        // It would fire on every step.
        in.Fail("conditions", "a transition needs conditions or an exitTime");
        return false;
    }
    return true;
}

// A missing list is valid and leaves out unchanged. Transitions are appended in file order; on
// failure the ones already read stay in out, so the caller must discard the result.
bool ParseTransitions(JsonReader& in, const char* member, const AnimatorController& c,
                      std::vector<AnimatorTransition>& out) {
    const Json* list = in.Get(member);
    if (!list) return true;
    if (!list->is_array()) {
        in.Fail(member, "must be a list");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader ti = in.Element((*list)[i], i, member);
        AnimatorTransition t;
        if (!ParseTransition(ti, c, t)) return false;
        out.push_back(std::move(t));
    }
    return true;
}

// The order of sections matters: parameters and clips come before the states that name them, and
// all state names before any transition or the default state.
bool ParseController(JsonReader& in, AnimatorController& c) {
    if (!AnimationLoader::CheckVersion(in)) return false;

    if (const Json* params = in.Get("parameters")) {
        if (!params->is_array()) {
            in.Fail("parameters", "must be a list");
            return false;
        }
        for (size_t i = 0; i < params->size(); ++i) {
            JsonReader pi = in.Element((*params)[i], i, "parameters");
            AnimatorParameter p;
            if (!pi.IsObject()) {
                pi.Fail("name", "parameter must be an object");
                return false;
            }
            if (!ParseParameter(pi, p)) return false;
            // Lookups return the first match, so a second parameter of the same name could never
            // be reached.
            if (c.FindParameter(p.name) >= 0) {
                pi.Fail("name", "parameter \"" + p.name + "\" is declared twice");
                return false;
            }
            c.parameters.push_back(std::move(p));
        }
    }

    if (const Json* clips = in.Get("clips")) {
        if (!clips->is_object()) {
            in.Fail("clips", "must be an object of clips by name");
            return false;
        }
        JsonReader clipsIn = in.Child("clips");
        for (const auto& [name, block] : clips->items()) {
            if (!block.is_object()) {
                clipsIn.Fail(name, "must be an object");
                return false;
            }
            JsonReader ci = clipsIn.Child(name.c_str());
            auto clip = AnimationClip::Parse(ci, name);
            if (!clip) return false;
            c.clips.push_back(std::move(*clip));
        }
    }

    const Json* states = in.Get("states");
    // Unlike parameters and clips, states are mandatory, and an empty list is refused too.
    if (!states || !states->is_array() || states->empty()) {
        in.Fail("states", "must be a list of at least one state");
        return false;
    }
    // Names first, so transitions may lead to states listed later.
    for (size_t i = 0; i < states->size(); ++i) {
        JsonReader si = in.Element((*states)[i], i, "states");
        AnimatorState s;
        if (!si.IsObject()) {
            si.Fail("name", "state must be an object");
            return false;
        }
        if (!Require(si, "name") || !si.Read("name", s.name)) return false;
        // The state is not in c.states yet, so this finds only earlier ones.
        if (s.name.empty() || c.FindState(s.name) >= 0) {
            si.Fail("name", s.name.empty() ? "is empty" : "state \"" + s.name + "\" is declared twice");
            return false;
        }
        c.states.push_back(std::move(s));
    }
    // Second pass, over the same list. The first pass added exactly one state per element or
    // failed, so c.states[i] belongs to element i. Nothing is added to c.states here, which keeps
    // the reference s valid.
    for (size_t i = 0; i < states->size(); ++i) {
        JsonReader si = in.Element((*states)[i], i, "states");
        AnimatorState& s = c.states[i];
        std::string clip, speedParameter;
        if (!si.Read("clip", clip) || !si.Read("speed", s.speed) || !si.Read("speedParameter", speedParameter))
            return false;
        // A state without a clip, or with an empty clip name, is accepted and s.clip keeps its
        // initial value.
        if (!clip.empty()) {
            s.clip = c.FindClip(clip);
            if (s.clip < 0) {
                si.Fail("clip", "unknown clip \"" + clip + "\"");
                return false;
            }
        }
        // Only non-finite speeds are refused; zero and negative ones pass, the latter playing the
        // clip backwards.
        if (!std::isfinite(s.speed)) {
            si.Fail("speed", "must be a number");
            return false;
        }
        if (!speedParameter.empty()) {
            s.speedParameter = c.FindParameter(speedParameter);
            // The index is tested first, so c.parameters is never indexed with -1.
            if (s.speedParameter < 0 || c.parameters[s.speedParameter].type != AnimatorParameterType::Float) {
                si.Fail("speedParameter", "\"" + speedParameter + "\" is not a float parameter");
                return false;
            }
        }
        if (const Json* behaviours = si.Get("behaviours")) {
            if (!behaviours->is_array()) {
                si.Fail("behaviours", "must be a list");
                return false;
            }
            for (size_t b = 0; b < behaviours->size(); ++b) {
                JsonReader bi = si.Element((*behaviours)[b], b, "behaviours");
                StateBehaviourDef def;
                if (!bi.IsObject()) {
                    bi.Fail("type", "behaviour must be an object");
                    return false;
                }
                if (!Require(bi, "type") || !bi.Read("type", def.type)) return false;
                // Keeps the behaviour's whole block, "type" included. Neither the type name nor
                // the settings are checked here beyond "type" being readable.
                def.settings = (*behaviours)[b];
                s.behaviours.push_back(std::move(def));
            }
        }
        std::vector<AnimatorTransition> transitions;
        if (!ParseTransitions(si, "transitions", c, transitions)) return false;
        s.transitions = std::move(transitions);
    }
    if (!ParseTransitions(in, "anyState", c, c.anyStateTransitions)) return false;

    std::string defaultState;
    if (!in.Read("defaultState", defaultState)) return false;
    // With no default state named, c.defaultState keeps its initial value.
    if (!defaultState.empty()) {
        c.defaultState = c.FindState(defaultState);
        if (c.defaultState < 0) {
            in.Fail("defaultState", "unknown state \"" + defaultState + "\"");
            return false;
        }
    }
    return true;
}

}  // namespace

int AnimatorController::FindState(const std::string& name) const { return IndexByName(states, name); }
int AnimatorController::FindParameter(const std::string& name) const { return IndexByName(parameters, name); }
int AnimatorController::FindClip(const std::string& name) const { return IndexByName(clips, name); }

// Gives a complete controller or nullopt, never a partial one. The where text becomes the
// controller's path and also goes to the reader for its messages; error may be null when the
// caller wants no message.
std::optional<AnimatorController> AnimatorController::Parse(const Json& document, const std::string& where,
                                                            std::string* error) {
    if (!document.is_object()) {
        if (error) *error = where + ": not a JSON object";
        return std::nullopt;
    }
    JsonReader in(document, where);
    AnimatorController c;
    c.path = where;
    // Both tests count: a failure recorded in the reader rejects the controller even if
    // ParseController returned true. If it returned false with nothing recorded, the general
    // message below is used, so error is not left empty.
    if (!ParseController(in, c) || !in.Ok()) {
        if (error) *error = in.Ok() ? where + ": unreadable controller" : in.Error();
        return std::nullopt;
    }
    return c;
}

}  // namespace hamroll
