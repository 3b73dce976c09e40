#pragma once
// Animator: runs an AnimatorController's state machine on its object, once a frame after Update
// (game time, or unscaled time with "unscaledTime"), headless or not. Each layer has a current
// state; its tracks move named child parts relative to their rest pose, its events call methods
// by name on the object's components (SendMessage, no receiver required), and its transitions
// fire on parameter conditions and exit times. A trigger is used up by the transition it fires.
// Fields: "controller" ({"asset": "animators/Animal"}), "speed", "unscaledTime".
//
// Parameters are set by name; a name the controller lacks, or of another type, changes nothing
// and logs a warning once per name. Test first with HasParameter(name, type) to stay quiet.
// Enabling the animator starts every layer in its default state with default parameters.

#include <limits>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // state time / length; above 1 once a state that does not loop has ended
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetController(const Ref<AnimatorController>& controller);
    bool hasController() const { return static_cast<bool>(controller_); }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = std::max(0.0f, s); }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool on) { unscaledTime_ = on; }

    // The controller's parameters (empty without one).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(const std::string& name, AnimatorControllerParameterType type) const;

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);

    // Switches a layer to a state at once (layer -1: the first layer that has it), at the
    // normalised time given (0 = start); left out, the start, or no change when the state is the
    // current one. An inactive or disabled animator ignores it (enabling starts over anyway).
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    bool HasState(int layer, const std::string& state) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Finds the parts again and takes their current pose as rest (after a model was rebuilt);
    // states and parameters start over.
    void Rebind();
    // One step of dt seconds (the anim module calls it every frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool kRegistered;

    struct Binding {
        Ref<Transform> part;
        PartProperty property;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };
    struct LayerState {
        int state = 0;
        double time = 0;
        bool fresh = true;  // events at the state's start time are still due
    };
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    bool Ready();
    void Bind();
    void ResetStates();
    const AnimatorControllerParameter* Lookup(const std::string& name, AnimatorControllerParameterType type,
                                              const char* op);
    Param* Value(const std::string& name);
    void Enter(int layer, int state, double time);
    void FireEvents(int layer, double from, double to);
    bool Holds(const AnimatorTransition& t, const LayerState& ls, const AnimatorStateDef& state) const;
    void Consume(const AnimatorTransition& t);
    void Apply();
    void RestoreUnused(int layer, int oldState, int newState);
    void RestoreAll();

    Ref<AnimatorController> controller_;
    float speed_ = 1;
    bool unscaledTime_ = false;

    const AnimatorController* bound_ = nullptr;
    bool broken_ = false;  // the controller failed its checks: the animator does nothing
    std::vector<Binding> bindings_;
    // Per layer, per state, per track: the binding it drives (-1: the part is absent).
    std::vector<std::vector<std::vector<int>>> trackBindings_;
    std::vector<LayerState> layers_;
    std::vector<Param> values_;
    std::unordered_map<std::string, int> index_;
    std::set<std::string> warned_;
};

}  // namespace engine
