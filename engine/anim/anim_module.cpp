/*
 * Hooks animation components into a world's frame. A factory registered at static initialisation
 * builds the module for a world, components add and remove themselves through the module of the
 * current world, and Update steps the two lists, animators first. The part lookup used when
 * animators bind their tracks lives here as well.
 */
#include "engine/anim/anim_module.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
const bool kRegistered = [] {
    RegisterModuleFactory("anim", [](World& w) { return std::make_unique<AnimModule>(w); });
    return true;
}();

template <typename T>
void Step(const RegistrationList<T>& list, float dt, float unscaledDt) {
    // Entries added during the step wait for the next frame; removed ones are not stepped.
    list.ForEach([&](T* x) {
        // The choice of clock is made per component on each step, so switching unscaledTime takes
        // effect on the next one.
        World::SafeCall(x, "animation", [&] { x->Advance(x->unscaledTime() ? unscaledDt : dt); });
    });
}
}  // namespace

Transform* FindPart(Transform& root, const std::string& path) {
    if (path.empty()) return &root;
    if (Transform* t = root.Find(path)) return t;
    // A path with a slash names an exact place, so it gets no deeper search.
    if (path.find('/') != std::string::npos) return nullptr;
    // Children go on the stack in reverse so that they come off in their own order; of several
    // parts with the same name, the first in depth-first order wins.
    std::vector<Transform*> stack(root.children().rbegin(), root.children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == path) return t;
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

AnimModule* AnimModule::Get() {
    World* w = World::Current();
    return w ? w->GetModule<AnimModule>() : nullptr;
}

void AnimModule::Add(Animator* a) {
    animators_.Add(a);
}
void AnimModule::Add(SkeletonAnimation* s) {
    skeletons_.Add(s);
}
void AnimModule::Remove(Animator* a) {
    animators_.Remove(a);
}
void AnimModule::Remove(SkeletonAnimation* s) {
    skeletons_.Remove(s);
}

void AnimModule::Update() {
    const float dt = static_cast<float>(world_.clock().deltaTime);
    const float unscaled = static_cast<float>(world_.clock().unscaledDeltaTime);
    Step(animators_, dt, unscaled);
    Step(skeletons_, dt, unscaled);
}

}  // namespace engine
