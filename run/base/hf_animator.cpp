/*
 * Forwards values to an Animator behind three kinds of check. HasParameterOfType scans the
 * animator's own parameters and serves both the guarded setters and AddAnimatorParamaterIfExists,
 * which records names that passed. The listed setters then consult only that record through
 * Listed, without asking the animator again. No state is held here: the caller owns the list and
 * must fill it before using the listed setters, which otherwise do nothing.
 */
#include "run/base/hf_animator.h"

#include <algorithm>

#include "engine/anim/animator.h"

using namespace engine;
using Type = AnimatorControllerParameterType;

namespace {

// Compares names only, exactly and with case; the type was checked when the name was added.
bool Listed(const HFAnimator::ParameterList& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Name and type must match on the same parameter: a Trigger called "Jump" gives false when asked
// for as a Bool.
bool ExtensionMethods::HasParameterOfType(const Animator* self, const std::string& name, Type type) {
    if (!self || name.empty()) return false;
    for (const auto& p : self->parameters())
        if (p.type == type && p.name == name) return true;
    return false;
}

// Appends without looking for an earlier entry, so filling a list twice repeats the names. Listed
// stops at the first match, so repeats change no result. Nothing ties the list to its animator;
// use it with the one it was filled from.
void HFAnimator::AddAnimatorParamaterIfExists(Animator* animator, const std::string& parameterName, Type type,
                                              ParameterList& parameterList) {
    if (ExtensionMethods::HasParameterOfType(animator, parameterName, type))
        parameterList.push_back(parameterName);
}

// A name recorded as another type still passes here, so the caller must pair each name with the
// setter of its type.
void HFAnimator::UpdateAnimatorBool(Animator* animator, const std::string& parameterName, bool value,
                                    const ParameterList& parameterList) {
    if (animator && Listed(parameterList, parameterName)) animator->SetBool(parameterName, value);
}

void HFAnimator::UpdateAnimatorTrigger(Animator* animator, const std::string& parameterName,
                                       const ParameterList& parameterList) {
    if (animator && Listed(parameterList, parameterName)) animator->SetTrigger(parameterName);
}

// Same effect as UpdateAnimatorTrigger; a change made there applies to both names.
void HFAnimator::SetAnimatorTrigger(Animator* animator, const std::string& parameterName,
                                    const ParameterList& parameterList) {
    UpdateAnimatorTrigger(animator, parameterName, parameterList);
}

void HFAnimator::UpdateAnimatorFloat(Animator* animator, const std::string& parameterName, float value,
                                     const ParameterList& parameterList) {
    if (animator && Listed(parameterList, parameterName)) animator->SetFloat(parameterName, value);
}

void HFAnimator::UpdateAnimatorInteger(Animator* animator, const std::string& parameterName, int value,
                                       const ParameterList& parameterList) {
    if (animator && Listed(parameterList, parameterName)) animator->SetInteger(parameterName, value);
}

// From here to the next group only the pointer is checked. Whether the parameter exists is left to
// the caller.
void HFAnimator::UpdateAnimatorBool(Animator* animator, const std::string& parameterName, bool value) {
    if (animator) animator->SetBool(parameterName, value);
}

void HFAnimator::UpdateAnimatorTrigger(Animator* animator, const std::string& parameterName) {
    if (animator) animator->SetTrigger(parameterName);
}

void HFAnimator::SetAnimatorTrigger(Animator* animator, const std::string& parameterName) {
    UpdateAnimatorTrigger(animator, parameterName);
}

void HFAnimator::UpdateAnimatorFloat(Animator* animator, const std::string& parameterName, float value) {
    if (animator) animator->SetFloat(parameterName, value);
}

void HFAnimator::UpdateAnimatorInteger(Animator* animator, const std::string& parameterName, int value) {
    if (animator) animator->SetInteger(parameterName, value);
}

// Needs no null check of its own, because HasParameterOfType returns false for a null animator.
// The parameters are scanned on every call, whereas the listed form searches only the caller's
// names.
void HFAnimator::UpdateAnimatorBoolIfExists(Animator* animator, const std::string& parameterName,
                                            bool value) {
    if (ExtensionMethods::HasParameterOfType(animator, parameterName, Type::Bool))
        animator->SetBool(parameterName, value);
}

// Type::Trigger keeps a Bool of the same name from being fired as a trigger.
void HFAnimator::UpdateAnimatorTriggerIfExists(Animator* animator, const std::string& parameterName) {
    if (ExtensionMethods::HasParameterOfType(animator, parameterName, Type::Trigger))
        animator->SetTrigger(parameterName);
}

void HFAnimator::SetAnimatorTriggerIfExists(Animator* animator, const std::string& parameterName) {
    UpdateAnimatorTriggerIfExists(animator, parameterName);
}

void HFAnimator::UpdateAnimatorFloatIfExists(Animator* animator, const std::string& parameterName,
                                             float value) {
    if (ExtensionMethods::HasParameterOfType(animator, parameterName, Type::Float))
        animator->SetFloat(parameterName, value);
}

// An animator parameter declared as Float does not match Type::Int, so an integer meant for it is
// dropped silently.
void HFAnimator::UpdateAnimatorIntegerIfExists(Animator* animator, const std::string& parameterName,
                                               int value) {
    if (ExtensionMethods::HasParameterOfType(animator, parameterName, Type::Int))
        animator->SetInteger(parameterName, value);
}
