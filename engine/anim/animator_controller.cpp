/*
 * Reads animator controllers from JSON and checks that they make sense as a whole. Small readers
 * fill one structure each and report problems with their JSON path; a layer then turns state names
 * in transitions into indices. Conditions name parameters, which lie outside the layer, so these
 * are checked in a second stage over the finished controller. That stage runs on the first call of
 * Usable for registered assets, and directly in FromJson. The animator indexes states by the
 * linked targets without checking them again, so it depends on these checks.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/core/log.h"

namespace engine {

using animjson::Bool;
using animjson::Number;
using animjson::Object;
using animjson::String;

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    // Reached for a value outside the enumeration.
    return "?";
}

namespace {

// Names match exactly, including case; out is left alone when none does.
bool ReadParameterType(const std::string& text, AnimatorControllerParameterType& out) {
    static const std::pair<const char*, AnimatorControllerParameterType> kTypes[] = {
        {"float", AnimatorControllerParameterType::Float},
        {"int", AnimatorControllerParameterType::Int},
        {"bool", AnimatorControllerParameterType::Bool},
        {"trigger", AnimatorControllerParameterType::Trigger},
    };
    for (auto& [name, type] : kTypes)
        if (text == name) {
            out = type;
            return true;
        }
    return false;
}

bool ReadCondition(const Json& v, LoadContext& ctx, const std::string& path, AnimatorCondition& out) {
    if (!Object(v, ctx, path, {"parameter", "mode", "value"})) return false;
    std::string mode;
    bool ok = String(v, "parameter", ctx, path, out.parameter, true);
    // The read stands left of "&& ok" here and in the readers below, so it runs even after an
    // earlier failure and one load reports as many problems as it can.
    ok = String(v, "mode", ctx, path, mode, true) && ok;
    ok = Number(v, "value", ctx, path, out.threshold) && ok;
    // Kept for CheckReferences, which runs after reading and needs to say where the condition
    // stood.
    out.path = path;
    // "trigger" and "true" give the same mode. Whether the value is used up afterwards depends on
    // the type of the parameter, not on the word chosen here.
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"trigger", AnimatorConditionMode::If},         {"true", AnimatorConditionMode::If},
        {"false", AnimatorConditionMode::IfNot},        {"greater", AnimatorConditionMode::Greater},
        {"less", AnimatorConditionMode::Less},          {"equals", AnimatorConditionMode::Equals},
        {"notEquals", AnimatorConditionMode::NotEqual},
    };
    // An empty mode skips the lookup, so no message about an unknown mode is added for it.
    if (!mode.empty()) {
        auto it =
            std::find_if(std::begin(kModes), std::end(kModes), [&](auto& m) { return mode == m.first; });
        if (it == std::end(kModes)) {
            ctx.Error(JsonKeyPath(path, "mode"),
                      Str("unknown condition mode '", mode,
                          "' (trigger, true, false, greater, less, equals, notEquals)"));
            return false;
        }
        out.mode = it->second;
        const bool numeric =
            out.mode == AnimatorConditionMode::Greater || out.mode == AnimatorConditionMode::Less ||
            out.mode == AnimatorConditionMode::Equals || out.mode == AnimatorConditionMode::NotEqual;
        // Without this check a forgotten value would leave the comparison running against the
        // default threshold.
        if (numeric && !v.contains("value")) {
            ctx.Error(JsonKeyPath(path, "value"), Str("missing (the mode '", mode, "' compares with it)"));
            ok = false;
        }
    }
    return ok;
}

// Reads both kinds of transition; anyState decides whether canTransitionToSelf is accepted. The
// target stays a name here and is resolved by LinkTransitions once the layer's states are known.
bool ReadTransition(const Json& v, LoadContext& ctx, const std::string& path, bool anyState,
                    AnimatorTransition& out) {
    if (!Object(v, ctx, path, {"to", "conditions", "exitTime", "offset", "canTransitionToSelf"}))
        return false;
    bool ok = String(v, "to", ctx, path, out.to, true);
    if (v.contains("exitTime")) {
        // A separate flag, because an exit time of 0 is different from none at all.
        out.hasExitTime = true;
        ok = Number(v, "exitTime", ctx, path, out.exitTime) && ok;
    }
    ok = Number(v, "offset", ctx, path, out.offset) && ok;
    if (anyState) {
        ok = Bool(v, "canTransitionToSelf", ctx, path, out.canTransitionToSelf) && ok;
    } else if (v.contains("canTransitionToSelf")) {
        ctx.Error(JsonKeyPath(path, "canTransitionToSelf"), "only any-state transitions have it");
        ok = false;
    }
    if (v.contains("conditions")) {
        const Json& list = v["conditions"];
        const std::string at = JsonKeyPath(path, "conditions");
        if (!list.is_array()) {
            ctx.Error(at, "expected a list of conditions, found " + JsonTypeName(list));
            return false;
        }
        // Sized up front so that each condition is read in place and keeps the index it has in the
        // file.
        out.conditions.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            ok = ReadCondition(list[i], ctx, JsonIndexPath(at, i), out.conditions[i]) && ok;
    }
    // Holds would accept a transition with neither at every step, and the state would be left as
    // soon as it was entered. Checked only when the rest was read without errors, so a failed read
    // does not cause a second message.
    if (ok && out.conditions.empty() && !out.hasExitTime) {
        ctx.Error(path, "a transition needs conditions or an exit time");
        ok = false;
    }
    return ok;
}

// Splits one JSON track into a PartTrack per property: an entry with position and scale keys for
// "Body" yields two tracks with the same part name.
bool ReadTrack(const Json& v, LoadContext& ctx, const std::string& path, std::vector<PartTrack>& out) {
    if (!Object(v, ctx, path, {"part", "position", "rotation", "scale"})) return false;
    PartTrack base;
    // The part is optional; left out, the name stays empty, which FindPart takes as the object
    // itself.
    bool ok = String(v, "part", ctx, path, base.part, false);
    bool any = false;
    static const std::pair<const char*, PartProperty> kProps[] = {{"position", PartProperty::Position},
                                                                  {"rotation", PartProperty::Rotation},
                                                                  {"scale", PartProperty::Scale}};
    for (auto& [key, prop] : kProps) {
        if (!v.contains(key)) continue;
        // Set when the key is present, even if its curve turns out to be bad, so a broken curve is
        // not also reported as a track without keys.
        any = true;
        PartTrack t = base;
        t.property = prop;
        if (ReadCurve(v[key], ctx, JsonKeyPath(path, key), 3, prop == PartProperty::Scale, t.curve)) {
            out.push_back(std::move(t));
        } else {
            ok = false;
        }
    }
    if (!any) {
        ctx.Error(path, "a track needs position, rotation or scale keys");
        ok = false;
    }
    return ok;
}

bool ReadEvent(const Json& v, LoadContext& ctx, const std::string& path, AnimationEventDef& out) {
    if (!Object(v, ctx, path, {"time", "method", "arg"})) return false;
    bool ok = String(v, "method", ctx, path, out.method, true);
    // Asked for explicitly, so that a forgotten time is not taken for an event at the start.
    if (!v.contains("time")) {
        ctx.Error(JsonKeyPath(path, "time"), "missing");
        ok = false;
    } else {
        ok = Number(v, "time", ctx, path, out.time) && ok;
    }
    if (v.contains("arg")) {
        const Json& a = v["arg"];
        if (a.is_boolean()) {
            out.arg = a.get<bool>();
        } else if (a.is_number()) {
            int i = 0;
            float f = 0;
            std::string problem;
            // The JSON form decides the type the receiver gets: 2 is passed as an int, 2.5 as a
            // float. A number that cannot be converted is reported with the reason.
            if (a.is_number_integer() ? JsonToNumber(a, i, problem) : JsonToNumber(a, f, problem)) {
                if (a.is_number_integer())
                    out.arg = i;
                else
                    out.arg = f;
            } else {
                ctx.Error(JsonKeyPath(path, "arg"), problem);
                ok = false;
            }
        } else if (a.is_string()) {
            out.arg = a.get<std::string>();
        } else {
            ctx.Error(JsonKeyPath(path, "arg"),
                      "expected a bool, number or string, found " + JsonTypeName(a));
            ok = false;
        }
    }
    return ok;
}

bool ReadState(const Json& v, LoadContext& ctx, const std::string& path, AnimatorStateDef& out) {
    if (!Object(v, ctx, path, {"name", "length", "loop", "speed", "tracks", "events", "transitions"}))
        return false;
    bool ok = String(v, "name", ctx, path, out.name, true);
    ok = Bool(v, "loop", ctx, path, out.loop) && ok;
    ok = Number(v, "speed", ctx, path, out.speed) && ok;
    // Zero is allowed and holds the state at the time it was entered, since Advance multiplies the
    // step by it.
    if (out.speed < 0) {
        ctx.Error(JsonKeyPath(path, "speed"), "cannot be negative");
        ok = false;
    }
    // Common handling of the three optional lists: an absent key is fine, anything but an array is
    // an error, and the remaining entries are still read after one fails.
    auto list = [&](const char* key, auto&& each) {
        if (!v.contains(key)) return;
        const Json& l = v[key];
        const std::string at = JsonKeyPath(path, key);
        if (!l.is_array()) {
            ctx.Error(at, "expected a list, found " + JsonTypeName(l));
            ok = false;
            return;
        }
        for (size_t i = 0; i < l.size(); ++i) ok = each(l[i], JsonIndexPath(at, i)) && ok;
    };
    list("tracks", [&](const Json& t, const std::string& at) { return ReadTrack(t, ctx, at, out.tracks); });
    list("events", [&](const Json& e, const std::string& at) {
        AnimationEventDef ev;
        if (!ReadEvent(e, ctx, at, ev)) return false;
        out.events.push_back(std::move(ev));
        return true;
    });
    list("transitions", [&](const Json& t, const std::string& at) {
        AnimatorTransition tr;
        if (!ReadTransition(t, ctx, at, false, tr)) return false;
        out.transitions.push_back(std::move(tr));
        return true;
    });
    // FireEvents sends events in list order, so they are sorted by time; the stable sort keeps
    // events with equal times in the order of the file.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    // Without a given length, the state lasts until its last key or event: curves ending at 0.8
    // and an event at 1.2 give 1.2. With nothing to measure, or everything at time 0, it lasts 1
    // second.
    float end = 0;
    for (auto& t : out.tracks) end = std::max(end, t.curve.endTime());
    for (auto& e : out.events) end = std::max(end, e.time);
    out.length = end > 0 ? end : 1.0f;
    if (v.contains("length")) {
        ok = Number(v, "length", ctx, path, out.length) && ok;
        // The length is a divisor in the animator's exit-time, event and looping calculations, so
        // it must be above 0. Written as a negated comparison, the test also catches a value that
        // is not a number.
        if (!(out.length > 0)) {
            ctx.Error(JsonKeyPath(path, "length"), "must be above 0");
            ok = false;
        }
    }
    return ok;
}

// Points every transition at its target state's index.
bool LinkTransitions(AnimatorLayerDef& layer, std::vector<AnimatorTransition>& list, LoadContext& ctx,
                     const std::string& path) {
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        // Works by name, so it must run after the states of the layer have been read; a transition
        // may point to a state further down the file.
        list[i].target = layer.FindState(list[i].to);
        if (list[i].target < 0) {
            ctx.Error(JsonKeyPath(JsonIndexPath(path, i), "to"),
                      Str("no state '", list[i].to, "' in this layer"));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool FieldTraits<AnimatorControllerParameter>::Load(T& out, const Json& v, LoadContext& ctx,
                                                    const std::string& path) {
    if (!Object(v, ctx, path, {"name", "type", "default"})) return false;
    std::string type;
    bool ok = String(v, "name", ctx, path, out.name, true);
    // Without a valid type the default cannot be judged, so reading stops here.
    if (!String(v, "type", ctx, path, type, true)) return false;
    if (!ReadParameterType(type, out.type)) {
        ctx.Error(JsonKeyPath(path, "type"),
                  Str("unknown parameter type '", type, "' (bool, float, int, trigger)"));
        return false;
    }
    // A parameter without a default keeps the initial value of its member.
    if (!v.contains("default")) return ok;
    const Json& d = v["default"];
    const std::string at = JsonKeyPath(path, "default");
    switch (out.type) {
        case AnimatorControllerParameterType::Float:
            // Leaving the switch means that the JSON type does not fit, and leads to the shared
            // message at the end; the other paths return by themselves. An integer is accepted for
            // a float parameter.
            if (!d.is_number()) break;
            if (std::string problem; !JsonToNumber(d, out.defaultFloat, problem)) {
                ctx.Error(at, problem);
                return false;
            }
            return ok;
        case AnimatorControllerParameterType::Int:
            // A fraction such as 2.5 is refused for an int parameter, not rounded.
            if (!d.is_number_integer()) break;
            if (std::string problem; !JsonToNumber(d, out.defaultInt, problem)) {
                ctx.Error(at, problem);
                return false;
            }
            return ok;
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            // Triggers take a default as bools do, so one can start out set.
            if (!d.is_boolean()) break;
            out.defaultBool = d.get<bool>();
            return ok;
    }
    ctx.Error(at, Str("expected a ", type, " default, found ", JsonTypeName(d)));
    return false;
}

// Reads the states first, then the any-state list, and links transitions and the default state
// afterwards, since all of those refer to states by name.
bool FieldTraits<AnimatorLayerDef>::Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (!Object(v, ctx, path, {"name", "defaultState", "states", "anyState"})) return false;
    bool ok = String(v, "name", ctx, path, out.name, false);
    std::string defaultState;
    ok = String(v, "defaultState", ctx, path, defaultState, false) && ok;
    const std::string statesPath = JsonKeyPath(path, "states");
    // At least one state is required, because a layer has a current state at all times and index 0
    // is the fallback.
    if (!v.contains("states") || !v["states"].is_array() || v["states"].empty()) {
        ctx.Error(statesPath, "expected a list of at least one state");
        return false;
    }
    const Json& states = v["states"];
    out.states.resize(states.size());
    std::set<std::string> names;
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = JsonIndexPath(statesPath, i);
        ok = ReadState(states[i], ctx, at, out.states[i]) && ok;
        // FindState returns the first match, so a second state with the same name could not be
        // reached by name. Empty names are left out of the comparison.
        if (!out.states[i].name.empty() && !names.insert(out.states[i].name).second) {
            ctx.Error(JsonKeyPath(at, "name"), Str("a second state named '", out.states[i].name, "'"));
            ok = false;
        }
    }
    if (v.contains("anyState")) {
        const Json& list = v["anyState"];
        const std::string at = JsonKeyPath(path, "anyState");
        if (!list.is_array()) {
            ctx.Error(at, "expected a list of transitions, found " + JsonTypeName(list));
            return false;
        }
        out.anyState.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            ok = ReadTransition(list[i], ctx, JsonIndexPath(at, i), true, out.anyState[i]) && ok;
        ok = LinkTransitions(out, out.anyState, ctx, at) && ok;
    }
    // A separate pass over the states, because a transition in the first state may lead to the
    // last one.
    for (size_t i = 0; i < out.states.size(); ++i)
        ok = LinkTransitions(out, out.states[i].transitions, ctx,
                             JsonKeyPath(JsonIndexPath(statesPath, i), "transitions")) &&
             ok;
    // Without a defaultState the layer starts in the first state listed.
    out.defaultState = 0;
    if (!defaultState.empty()) {
        out.defaultState = out.FindState(defaultState);
        if (out.defaultState < 0) {
            ctx.Error(JsonKeyPath(path, "defaultState"), Str("no state '", defaultState, "' in this layer"));
            // Back to a valid index, although the load is reported as failed.
            out.defaultState = 0;
            ok = false;
        }
    }
    return ok;
}

// Exact match by linear search; -1 when there is none.
int AnimatorLayerDef::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the parameter list and is valid as long as that list is not changed.
const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Checks what the readers could not see on their own: that each condition names an existing
// parameter and uses a mode that fits its type. The animator keeps separate float, int and bool
// slots, and the mode decides which one is read; a mismatch would silently test a slot that was
// not set. Returns all problems found, empty when there are none.
std::vector<std::string> AnimatorController::CheckReferences() const {
    std::vector<std::string> problems;
    auto check = [&](const std::vector<AnimatorTransition>& list) {
        for (auto& t : list)
            for (auto& c : t.conditions) {
                const AnimatorControllerParameter* p = FindParameter(c.parameter);
                if (!p) {
                    problems.push_back(Str(c.path, ".parameter: no parameter '", c.parameter, "'"));
                } else if (p->type == AnimatorControllerParameterType::Float &&
                           (c.mode == AnimatorConditionMode::Equals ||
                            c.mode == AnimatorConditionMode::NotEqual ||
                            c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot)) {
                    // Float parameters have no equality test: Holds evaluates Equals and NotEqual
                    // on the int slot.
                    problems.push_back(Str(c.path, ".mode: the float parameter '", c.parameter,
                                           "' is compared with greater or less"));
                } else if ((p->type == AnimatorControllerParameterType::Bool ||
                            p->type == AnimatorControllerParameterType::Trigger) &&
                           c.mode != AnimatorConditionMode::If && c.mode != AnimatorConditionMode::IfNot) {
                    // Bools and triggers live in the bool slot, which the numeric modes do not
                    // look at.
                    problems.push_back(Str(c.path, ".mode: the ", ParameterTypeName(p->type), " parameter '",
                                           c.parameter, "' is tested with trigger, true or false"));
                } else if (p->type == AnimatorControllerParameterType::Int &&
                           (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot)) {
                    // The true and false tests read the bool slot, which SetInteger leaves alone.
                    problems.push_back(Str(c.path, ".mode: the int parameter '", c.parameter,
                                           "' is compared with greater, less, equals or notEquals"));
                }
            }
    };
    for (auto& layer : layers) {
        check(layer.anyState);
        for (auto& s : layer.states) check(s.transitions);
    }
    if (layers.empty()) problems.push_back("$.fields.layers: a controller needs at least one layer");
    std::set<std::string> seen;
    for (auto& p : parameters)
        if (!seen.insert(p.name).second)
            problems.push_back(Str("$.fields.parameters: a second parameter named '", p.name, "'"));
    return problems;
}

bool AnimatorController::Usable() const {
    // Negative means not checked yet. The result is kept, so problems are logged once although
    // many animators may share the controller; later changes to parameters or layers are not
    // checked again.
    if (usable_ < 0) {
        const auto problems = CheckReferences();
        const std::string label = resourcePath().empty() ? name() : AssetLabel(resourcePath() + ".json");
        for (auto& p : problems) Log::Error(Str(label, ": ", p));
        usable_ = problems.empty() ? 1 : 0;
    }
    return usable_ == 1;
}

// Builds a controller directly from a JSON object. Any problem in either stage gives null, after
// all collected messages have been logged under the label.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& fields,
                                                                 const std::string& label) {
    animjson::CollectingContext ctx;
    auto c = std::make_unique<AnimatorController>();
    if (animjson::Object(fields, ctx, "$.fields", {"parameters", "layers"})) {
        if (fields.contains("parameters"))
            FieldTraits<std::vector<AnimatorControllerParameter>>::Load(c->parameters, fields["parameters"],
                                                                        ctx, "$.fields.parameters");
        if (fields.contains("layers"))
            FieldTraits<std::vector<AnimatorLayerDef>>::Load(c->layers, fields["layers"], ctx,
                                                             "$.fields.layers");
    }
    // References are checked only after an error-free read; a half-read parameter list would
    // produce follow-on messages about names that are in the file.
    if (ctx.errors.empty()) {
        for (auto& p : c->CheckReferences()) ctx.errors.push_back(p);
    }
    if (!ctx.errors.empty()) {
        for (auto& e : ctx.errors) Log::Error(Str(label, ": ", e));
        return nullptr;
    }
    c->SetName(label);
    // The references have just been checked, so Usable need not do it again.
    c->usable_ = 1;
    return c;
}

// Registers the two lists as fields under the type name. They are loaded through the FieldTraits
// above, one field at a time, which is why checks that span both are left to Usable.
const bool AnimatorController::kRegistered = [] {
    ScriptableObjectType<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    return true;
}();

}  // namespace engine
