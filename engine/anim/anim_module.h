#pragma once
// The anim module of a world: steps every enabled Animator and SkeletonAnimation once a frame,
// after Update, delayed calls and tweens, so parameters set in Update take effect that frame.

#include <string>
#include <vector>

#include "engine/core/registration_list.h"
#include "engine/core/world.h"

namespace engine {

class Animator;
class SkeletonAnimation;
class Transform;

// A part of an animated object: "" is the object itself, "a/b" a path below it; a plain name not
// found as a direct child is looked for deeper (depth first), so a controller fits models whose
// parts sit one level down.
Transform* FindPart(Transform& root, const std::string& path);

class AnimModule : public WorldModule {
public:
    explicit AnimModule(World& world) : world_(world) {}
    ModulePlace Place() const override { return ModulePlace::Animation; }
    void Update() override;

    static AnimModule* Get();
    // What the components register while enabled. A destroyed one is dropped, and one the world
    // has disabled is skipped, whether or not it unregistered itself (see registration_list.h).
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);

private:
    World& world_;
    RegistrationList<Animator> animators_{WhileEnabled{}};
    RegistrationList<SkeletonAnimation> skeletons_{WhileEnabled{}};
};

}  // namespace engine
