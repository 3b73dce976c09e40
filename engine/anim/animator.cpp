/*
 * Plays a controller's states on the parts of one object. Ready binds the controller on first use:
 * it copies the default parameter values, finds the parts and records their rest pose. Each
 * Advance then moves every layer's time on, sends the events that were passed, takes at most one
 * transition per layer and finally writes the pose. Poses are computed from the recorded rest
 * pose, not from the previous frame, so nothing accumulates and the parts can be put back. Event
 * receivers may change or end the animator in the middle of a step, which is why state is read
 * again after messages are sent.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine {

using PT = AnimatorControllerParameterType;

// Play goes through a lambda because a message carries one argument: the state name is passed on,
// and layer and time take their defaults, meaning the first layer that has the state.
const bool Animator::kRegistered = [] {
    ComponentType<Animator>("Animator")
        .Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed_)
        .Field("unscaledTime", &Animator::unscaledTime_)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .MethodFn("Play", [](Animator& a, const MethodArg& arg) {
            if (auto* s = std::get_if<std::string>(&arg)) {
                a.Play(*s);
            } else {
                Log::Error(Str("Animator on '", a.name(), "': Play needs a state name"));
            }
        });
    return true;
}();

void Animator::SetController(const Ref<AnimatorController>& controller) {
    if (controller_ == controller && bound_) return;
    // Must come before the swap: the bindings still describe the parts the old controller moved.
    // Otherwise the new controller would record a half-animated pose as rest.
    if (isActiveAndEnabled()) RestoreAll();
    controller_ = controller;
    bound_ = nullptr;
    // While disabled nothing is bound; OnEnable does it later.
    if (isActiveAndEnabled()) Ready();
}

void Animator::OnEnable() {
    bound_ = nullptr;  // a fresh start: default states and parameters, rest pose taken now
    Ready();
    if (AnimModule* m = AnimModule::Get()) m->Add(this);
}

// Puts the parts back at rest, so that the next OnEnable, which records the rest pose anew, does
// not take an animated pose for it.
void Animator::OnDisable() {
    RestoreAll();
    if (AnimModule* m = AnimModule::Get()) m->Remove(this);
}

// The gate before any use of the bound data. It compares the controller with the one last bound,
// so a change of the field is noticed at the next call, and it returns false without a controller
// or with an unusable one.
bool Animator::Ready() {
    if (!controller_) {
        if (bound_) {
            // The controller has gone since it was bound: the parts return to rest before the
            // bindings that describe them are dropped.
            RestoreAll();
            bound_ = nullptr;
            bindings_.clear();
            layers_.clear();
            values_.clear();
            index_.clear();
        }
        return false;
    }
    if (bound_ != controller_.get()) Bind();
    return !broken_;
}

// Rebuilds everything derived from the controller. bound_ is set even when the controller is
// unusable, so Ready does not repeat the check and the binding on every call.
void Animator::Bind() {
    const AnimatorController& c = *controller_;
    bound_ = &c;
    broken_ = !c.Usable();
    index_.clear();
    values_.assign(c.parameters.size(), Param{});
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        const auto& p = c.parameters[i];
        index_.emplace(p.name, static_cast<int>(i));
        values_[i] = Param{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    bindings_.clear();
    trackBindings_.assign(c.layers.size(), {});
    // Maps a part and property to its binding, across all layers and states. Two states that move
    // the position of "Body" share one index, while its rotation gets another; RestoreUnused
    // relies on equal indices meaning the same target.
    std::unordered_map<std::string, int> byKey;
    for (size_t l = 0; l < c.layers.size(); ++l) {
        const auto& states = c.layers[l].states;
        trackBindings_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            for (const PartTrack& t : states[s].tracks) {
                const std::string key = t.part + '\n' + std::to_string(static_cast<int>(t.property));
                auto it = byKey.find(key);
                if (it == byKey.end()) {
                    // Controllers are shared by models with different parts: an absent part is skipped.
                    Transform* part = FindPart(*transform(), t.part);
                    // The index -1 is stored under the key too, so an absent part is searched for
                    // once per property, not once per track.
                    int index = -1;
                    if (part) {
                        index = static_cast<int>(bindings_.size());
                        bindings_.push_back(Binding{Ref<Transform>(part), t.property, part->localPosition(),
                                                    part->localRotation(), part->localScale()});
                    }
                    it = byKey.emplace(key, index).first;
                }
                // Absent parts are pushed as well: the list must stay parallel to the state's
                // tracks, since Apply uses one index for both.
                trackBindings_[l][s].push_back(it->second);
            }
        }
    }
    ResetStates();
}

// Fresh layer states start at time 0 with their start events still due.
void Animator::ResetStates() {
    layers_.assign(bound_->layers.size(), LayerState{});
    for (size_t l = 0; l < layers_.size(); ++l) layers_[l].state = bound_->layers[l].defaultState;
}

// No RestoreAll here, unlike SetController: whatever pose the parts have now becomes the rest
// pose.
void Animator::Rebind() {
    bound_ = nullptr;
    Ready();
}

// --- parameters ---------------------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const std::vector<AnimatorControllerParameter> none;
    if (!controller_) return none;
    if (bound_ == controller_.get()) return broken_ ? none : bound_->parameters;
    // Not bound yet, for example before the first enable: the controller is asked directly, so
    // parameters can be listed without binding.
    return controller_->Usable() ? controller_->parameters : none;
}

bool Animator::HasParameter(const std::string& name, AnimatorControllerParameterType type) const {
    for (const auto& p : parameters())
        if (p.name == name && p.type == type) return true;
    return false;
}

// Shared check of the parameter setters and getters: a non-null result means the name exists, has
// the expected type and is present in index_. Each failure warns the first time its key is seen.
const AnimatorControllerParameter* Animator::Lookup(const std::string& name,
                                                    AnimatorControllerParameterType type, const char* op) {
    auto warnOnce = [&](const std::string& key, const std::string& text) {
        // insert reports true for a new key only. The keys are not cleared when the controller
        // changes, so a name that was already reported stays quiet.
        if (warned_.insert(key).second) Log::Warning(Str("Animator on '", this->name(), "': ", text));
    };
    if (!Ready()) {
        // The line breaks in the keys keep the different kinds of warning about one name apart, so
        // a warning about a missing controller does not silence a later one about a wrong type.
        warnOnce(std::string("\ncontroller\n") + name,
                 Str(controller_ ? "its controller is unusable" : "no controller", "; ", op, "(\"", name,
                     "\") changes nothing"));
        return nullptr;
    }
    auto it = index_.find(name);
    if (it == index_.end()) {
        warnOnce(name, Str("no parameter '", name, "'; ", op, " changes nothing"));
        return nullptr;
    }
    const AnimatorControllerParameter& p = bound_->parameters[it->second];
    if (p.type != type) {
        warnOnce(name + '\n' + ParameterTypeName(type),
                 Str("parameter '", name, "' is a ", ParameterTypeName(p.type), ", not a ",
                     ParameterTypeName(type), "; ", op, " changes nothing"));
        return nullptr;
    }
    return &p;
}

// Call it after a successful Lookup, as the setters and getters do; at() throws for an unknown
// name. The pointer goes stale when Bind refills values_.
Animator::Param* Animator::Value(const std::string& name) {
    return &values_[index_.at(name)];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Lookup(name, PT::Bool, "SetBool")) Value(name)->b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Lookup(name, PT::Float, "SetFloat")) Value(name)->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Lookup(name, PT::Int, "SetInteger")) Value(name)->i = value;
}
void Animator::SetTrigger(const std::string& name) {
    // Shares the bool slot. The trigger stays set over any number of frames until a transition
    // that tests it fires, or ResetTrigger clears it.
    if (Lookup(name, PT::Trigger, "SetTrigger")) Value(name)->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Lookup(name, PT::Trigger, "ResetTrigger")) Value(name)->b = false;
}
bool Animator::GetBool(const std::string& name) {
    return Lookup(name, PT::Bool, "GetBool") && Value(name)->b;
}
float Animator::GetFloat(const std::string& name) {
    return Lookup(name, PT::Float, "GetFloat") ? Value(name)->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
    return Lookup(name, PT::Int, "GetInteger") ? Value(name)->i : 0;
}

// --- states -------------------------------------------------------------------------------------

int Animator::layerCount() const {
    // Zero until a usable controller is bound, so the queries below that test against it give
    // empty or false results before the first enable.
    return bound_ && !broken_ ? static_cast<int>(bound_->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? bound_->layers[layer].name : std::string();
}

bool Animator::HasState(int layer, const std::string& state) const {
    return layer >= 0 && layer < layerCount() && bound_->layers[layer].FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Out-of-range layers get a default info with an empty name.
    if (layer < 0 || layer >= layerCount() || layer >= static_cast<int>(layers_.size())) return info;
    const AnimatorStateDef& s = bound_->layers[layer].states[layers_[layer].state];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    // Not wrapped for looping states either: 2.5 s into a state of length 2 gives 1.25, so the
    // whole part counts the completed passes.
    info.normalizedTime = static_cast<float>(layers_[layer].time / s.length);
    return info;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    auto warnOnce = [&](const std::string& text) {
        // The key holds state and layer but not the reason, so one such pair is reported once,
        // whatever went wrong later.
        if (warned_.insert("\nplay\n" + state + '\n' + std::to_string(layer)).second)
            Log::Warning(Str("Animator on '", name(), "': ", text));
    };
    if (!Ready()) {
        warnOnce(Str(controller_ ? "its controller is unusable" : "no controller", "; Play(\"", state,
                     "\") does nothing"));
        return;
    }
    // Enabling starts over from the default states, so a Play before that would be lost.
    if (!isActiveAndEnabled()) {
        warnOnce(Str("inactive or disabled; Play(\"", state, "\") does nothing"));
        return;
    }
    int l = layer;
    if (l < 0) {
        for (size_t i = 0; i < bound_->layers.size() && l < 0; ++i)
            if (bound_->layers[i].FindState(state) >= 0) l = static_cast<int>(i);
    }
    // Covers both cases: no layer has the state, or the layer asked for is out of range or lacks
    // it.
    if (l < 0 || l >= static_cast<int>(bound_->layers.size()) || bound_->layers[l].FindState(state) < 0) {
        warnOnce(layer < 0 ? Str("no state '", state, "'") : Str("no state '", state, "' on layer ", layer));
        return;
    }
    const int s = bound_->layers[l].FindState(state);
    // Without a time, playing the current state again leaves it running.
    if (std::isinf(normalizedTime)) {
        if (layers_[l].state == s) return;
        normalizedTime = 0;
    }
    // Normalised time becomes seconds: 0.5 in a state of length 2 starts at 1 s.
    Enter(l, s, static_cast<double>(normalizedTime) * bound_->layers[l].states[s].length);
}

void Animator::Enter(int layer, int state, double time) {
    // Needs the old state index, so it has to run before the assignment below.
    RestoreUnused(layer, layers_[layer].state, state);
    layers_[layer].state = state;
    // Negative start times are raised to 0.
    layers_[layer].time = std::max(0.0, time);
    layers_[layer].fresh = true;
}

// True when the exit time, if there is one, has been reached and every condition passes. With a
// list of no conditions the exit time alone decides.
bool Animator::Holds(const AnimatorTransition& t, const LayerState& ls, const AnimatorStateDef& state) const {
    // Exit time is a fraction of the state's length: 0.75 with length 2 is reached at 1.5 s. The
    // small tolerance keeps rounding in the summed time from delaying the transition by a frame.
    // Time in a looping state keeps growing, so once reached the exit time stays reached.
    if (t.hasExitTime && ls.time / state.length < t.exitTime - 1e-6) return false;
    for (const AnimatorCondition& c : t.conditions) {
        auto it = index_.find(c.parameter);
        if (it == index_.end()) return false;
        const Param& v = values_[it->second];
        const bool isInt = bound_->parameters[it->second].type == PT::Int;
        // Greater and Less work on int and float parameters alike; an int is widened for the
        // comparison.
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality reads the int slot and rounds the threshold to the nearest integer, so
                // 2.6 compares as 3. CheckReferences rejects equality tests on other parameter
                // types.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers named by the transition that fired. Layers later in the same step therefore
// no longer see them; when two layers wait for one trigger, the lower one gets it.
void Animator::Consume(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = index_.find(c.parameter);
        if (it != index_.end() && bound_->parameters[it->second].type == PT::Trigger)
            values_[it->second].b = false;
    }
}

// Sends the events in the span after from, up to and including to. Leaving out from keeps an event
// on a step boundary from firing twice; a freshly entered state includes it, or an event at time 0
// would be lost. In a loop of length 1, a step from 0.9 to 1.3 covers passes 0 and 1, and an event
// at 0.25 fires once, at 1.25.
void Animator::FireEvents(int layer, double from, double to) {
    LayerState& ls = layers_[layer];
    const int stateIndex = ls.state;
    const AnimatorStateDef& st = bound_->layers[layer].states[stateIndex];
    const bool fresh = ls.fresh;
    // Cleared before any message goes out: a receiver that calls Play sets it again through Enter,
    // and that value must survive.
    ls.fresh = false;
    if (st.events.empty() || to < from) return;
    const double len = st.length;
    // Looping states repeat their events every length (at most a few passes in one long frame).
    const int64_t firstPass = st.loop ? static_cast<int64_t>(std::floor(from / len)) : 0;
    // Counting the first pass, at most nine passes are handled; events of further passes in the
    // same step are dropped.
    const int64_t lastPass =
        st.loop ? std::min<int64_t>(static_cast<int64_t>(std::floor(to / len)), firstPass + 8) : 0;
    // Remembered so that a change of controller by a receiver can be detected after each message.
    const AnimatorController* controller = bound_;
    Ref<GameObject> self(gameObject());
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEventDef& e : st.events) {
            const double at = pass * len + e.time;
            const bool due = (at > from || (fresh && at >= from)) && at <= to;
            if (!due) continue;
            gameObject()->SendMessage(e.method, e.arg, SendMessageOptions::DontRequireReceiver);
            // A receiver may have switched the state, the controller, or ended the animator.
            if (!self || !IsAlive() || !isActiveAndEnabled() || bound_ != controller ||
                layers_[layer].state != stateIndex)
                return;
        }
    }
}

// The order within a layer matters: time first, then events, then transitions, so events passed in
// this step are sent before the state can be left.
void Animator::Advance(float dt) {
    if (!Ready()) return;
    const AnimatorController* c = bound_;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerState& ls = layers_[l];
        const AnimatorLayerDef& layer = c->layers[l];
        const AnimatorStateDef& st = layer.states[ls.state];
        const double from = ls.time;
        ls.time += static_cast<double>(dt) * speed_ * st.speed;
        FireEvents(static_cast<int>(l), from, ls.time);
        // After an event the animator may be gone, disabled or bound to something else; the local
        // references then no longer apply, so the whole step ends without writing a pose.
        if (!IsAlive() || !isActiveAndEnabled() || bound_ != c) return;
        // Looked up again because an event may have played another state, and transitions have to
        // be judged from that one.
        const AnimatorStateDef& now = layer.states[layers_[l].state];
        const AnimatorTransition* fire = nullptr;
        // Any-state transitions go before the state's own, and in both lists the first that holds
        // wins. One that leads to the current state is skipped unless it allows that; otherwise a
        // lasting condition would restart the state on every step.
        for (const auto& t : layer.anyState) {
            if ((t.target != layers_[l].state || t.canTransitionToSelf) && Holds(t, layers_[l], now)) {
                fire = &t;
                break;
            }
        }
        if (!fire) {
            for (const auto& t : now.transitions)
                if (Holds(t, layers_[l], now)) {
                    fire = &t;
                    break;
                }
        }
        if (fire) {
            Consume(*fire);
            // The offset is a fraction of the target state's length, not of the one being left.
            Enter(static_cast<int>(l), fire->target,
                  static_cast<double>(fire->offset) * layer.states[fire->target].length);
        }
    }
    // Runs after all layers have settled, so a state entered in this step is already visible in
    // this frame.
    Apply();
}

// --- poses --------------------------------------------------------------------------------------

namespace {

// Callers pass all three values; the property selects the one that is written. A null part is
// skipped.
void WritePose(const Ref<Transform>& part, PartProperty property, const Vector3& position,
               const Quaternion& rotation, const Vector3& scale) {
    Transform* t = part.get();
    if (!t) return;
    // Unchanged values are not written: writes bump the transform's version.
    switch (property) {
        case PartProperty::Position:
            if (!(t->localPosition() == position)) t->SetLocalPosition(position);
            break;
        case PartProperty::Rotation:
            if (!(t->localRotation() == rotation)) t->SetLocalRotation(rotation);
            break;
        case PartProperty::Scale:
            if (!(t->localScale() == scale)) t->SetLocalScale(scale);
            break;
    }
}

}  // namespace

void Animator::Apply() {
    // Layers are written in order and each starts from the rest pose, so when two drive the same
    // property of a part the later layer replaces the earlier one; they do not add up.
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerState& ls = layers_[l];
        const AnimatorStateDef& st = bound_->layers[l].states[ls.state];
        // With length 2, a time of 2.5 samples at 0.5 in a looping state and holds at 2 in one
        // that does not loop.
        const double t = st.loop ? std::fmod(ls.time, static_cast<double>(st.length))
                                 : std::min(ls.time, static_cast<double>(st.length));
        const auto& which = trackBindings_[l][ls.state];
        for (size_t k = 0; k < st.tracks.size(); ++k) {
            if (which[k] < 0) continue;
            const Binding& b = bindings_[which[k]];
            const Vector3 v = st.tracks[k].curve.Sample(static_cast<float>(t));
            // Track values are relative to rest: position is added, rotation is applied as Euler
            // angles after the rest rotation, and scale multiplies, so rest 2 with a key of 1.5
            // gives 3.
            WritePose(b.part, b.property, b.restPosition + v, b.restRotation * Quaternion::Euler(v),
                      Vector3::Scale(b.restScale, v));
        }
    }
}

// Returns to rest what the old state moved and the new one does not. Without this a part would
// keep the last pose of a state that has ended. Targets used by both are left alone, since the
// next Apply writes them.
void Animator::RestoreUnused(int layer, int oldState, int newState) {
    if (oldState == newState || layer >= static_cast<int>(trackBindings_.size())) return;
    const auto& before = trackBindings_[layer][oldState];
    const auto& after = trackBindings_[layer][newState];
    for (int b : before) {
        if (b < 0 || std::find(after.begin(), after.end(), b) != after.end()) continue;
        const Binding& x = bindings_[b];
        WritePose(x.part, x.property, x.restPosition, x.restRotation, x.restScale);
    }
}

void Animator::RestoreAll() {
    for (const Binding& x : bindings_)
        WritePose(x.part, x.property, x.restPosition, x.restRotation, x.restScale);
}

}  // namespace engine
