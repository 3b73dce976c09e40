#pragma once
// AnimatorController: the asset an Animator plays, a record file under assets/animators/:
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Grounded", "type": "bool", "default": true},
//                    {"name": "Jump", "type": "trigger"}],
//     "layers": [{"name": "Base", "defaultState": "Run",
//       "states": [{"name": "Run", "loop": true, "length": 0.4,
//                   "tracks": [{"part": "Body", "position": [[0, [0, 0, 0]], [0.2, [0, 0.05, 0]], [0.4, [0,
//                   0, 0]]]}], "events": [{"time": 0.2, "method": "Footstep"}], "transitions": [{"to":
//                   "Jump", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]}],
//       "anyState": []}]}}
//
// Parameter types: "bool", "float", "int", "trigger". Condition modes: "trigger" / "true" (set),
// "false", "greater", "less" (float and int, against "value"), "equals", "notEquals" (int).
// A transition may also (or only) have "exitTime": the state's normalised time (1 = one length)
// it must reach first; "offset" is the normalised time the target starts at. Any-state
// transitions are tried first, then the current state's, in order; one fires per layer and frame.
// A track moves a part (a path below the animator's object, or a name found anywhere below it;
// "" is the object itself; absent parts are skipped) relative to its rest pose: "position" adds,
// "rotation" (Euler degrees) turns, "scale" (number or [x, y, z]) multiplies. Keys are linear.
// A state's length is "length", else its last key or event time (1 s when it has none).

#include <string>
#include <vector>

#include "engine/anim/keyframes.h"
#include "engine/assets/scriptable_object.h"
#include "engine/core/method_arg.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    std::string path;  // JSON path, for messages
};

struct AnimatorTransition {
    std::string to;
    int target = -1;  // state index in the layer
    bool hasExitTime = false;
    float exitTime = 0;
    float offset = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
};

enum class PartProperty { Position, Rotation, Scale };

struct PartTrack {
    std::string part;
    PartProperty property = PartProperty::Position;
    Curve curve;
};

struct AnimationEventDef {
    float time = 0;
    std::string method;
    MethodArg arg;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<PartTrack> tracks;
    std::vector<AnimationEventDef> events;  // in time order
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayerDef {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyState;
    int FindState(const std::string& state) const;
};

class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    const AnimatorControllerParameter* FindParameter(const std::string& name) const;
    // Conditions naming parameters the controller lacks, as "<path>: no parameter 'X'" (checked
    // when an animator first uses the controller: the two lists are separate fields).
    std::vector<std::string> CheckReferences() const;
    // CheckReferences once, logging each problem as "<file>: <path>: ..."; false when an animator
    // must not run the controller.
    bool Usable() const;

    // A controller from JSON (the "fields" object) outside the resources: tests, tools. Errors
    // go to the log as "<label>: <JSON path>: <what>" and the result is nullptr.
    static std::unique_ptr<AnimatorController> FromJson(const Json& fields, const std::string& label);

private:
    static const bool kRegistered;
    mutable int usable_ = -1;
};

template <>
struct FieldTraits<AnimatorControllerParameter> {
    using T = AnimatorControllerParameter;
    static const char* Name() { return "AnimatorControllerParameter"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

template <>
struct FieldTraits<AnimatorLayerDef> {
    using T = AnimatorLayerDef;
    static const char* Name() { return "AnimatorLayer"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

}  // namespace engine
