#pragma once
// The anim module of a world: steps every enabled Animator and SkeletonAnimation once a frame,
// after Update, delayed calls and tweens, so parameters set in Update take effect that frame.

#include <string>
#include <vector>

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
    int Order() const override { return 20; }
    void Update() override;

    static AnimModule* Get();
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);

private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<SkeletonAnimation>> skeletons_;
};

}  // namespace engine
