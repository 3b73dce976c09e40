#pragma once
// Animator setters of the kit. The direct form always sets the parameter; the listed form only
// when its name is in a list the caller keeps (filled by AddAnimatorParamaterIfExists); the
// guarded form only when the animator has a parameter of that name and type. A null animator
// is ignored by every form.

#include <string>
#include <vector>

namespace engine {
class Animator;
enum class AnimatorControllerParameterType;
}  // namespace engine

class ExtensionMethods {
public:
    // False for a null animator or an empty name; else whether a parameter has both the name
    // and the type.
    static bool HasParameterOfType(const engine::Animator* self, const std::string& name,
                                   engine::AnimatorControllerParameterType type);
};

class HFAnimator {
public:
    using ParameterList = std::vector<std::string>;

    static void AddAnimatorParamaterIfExists(engine::Animator* animator, const std::string& parameterName,
                                             engine::AnimatorControllerParameterType type,
                                             ParameterList& parameterList);

    // Listed.
    static void UpdateAnimatorBool(engine::Animator* animator, const std::string& parameterName, bool value,
                                   const ParameterList& parameterList);
    static void UpdateAnimatorTrigger(engine::Animator* animator, const std::string& parameterName,
                                      const ParameterList& parameterList);
    static void SetAnimatorTrigger(engine::Animator* animator, const std::string& parameterName,
                                   const ParameterList& parameterList);
    static void UpdateAnimatorFloat(engine::Animator* animator, const std::string& parameterName, float value,
                                    const ParameterList& parameterList);
    static void UpdateAnimatorInteger(engine::Animator* animator, const std::string& parameterName, int value,
                                      const ParameterList& parameterList);

    // Direct.
    static void UpdateAnimatorBool(engine::Animator* animator, const std::string& parameterName, bool value);
    static void UpdateAnimatorTrigger(engine::Animator* animator, const std::string& parameterName);
    static void SetAnimatorTrigger(engine::Animator* animator, const std::string& parameterName);
    static void UpdateAnimatorFloat(engine::Animator* animator, const std::string& parameterName,
                                    float value);
    static void UpdateAnimatorInteger(engine::Animator* animator, const std::string& parameterName,
                                      int value);

    // Guarded.
    static void UpdateAnimatorBoolIfExists(engine::Animator* animator, const std::string& parameterName,
                                           bool value);
    static void UpdateAnimatorTriggerIfExists(engine::Animator* animator, const std::string& parameterName);
    static void SetAnimatorTriggerIfExists(engine::Animator* animator, const std::string& parameterName);
    static void UpdateAnimatorFloatIfExists(engine::Animator* animator, const std::string& parameterName,
                                            float value);
    static void UpdateAnimatorIntegerIfExists(engine::Animator* animator, const std::string& parameterName,
                                              int value);
};
