#pragma once
// SkeletonData: the 2D skeleton a SkeletonAnimation plays, a record file under assets/skeletons/:
//
//   {"type": "SkeletonData", "fields": {"animations": [
//     {"name": "Intro", "duration": 2,
//      "timelines": [{"bone": "Panel1", "position": [[0, [-900, 0]], [0.5, [0, 0]]],
//                     "alpha": [[0, 0], [0.3, 1]]},
//                    {"bone": "Panel1/Hero", "rotation": [[0, -5], [1, 5], [2, -5]], "scale": [[0, 1],
//                    [1, 1.1]]}]}]}}
//
// A bone is a child object of the skeleton's object, named by its path below it (or by a name
// found anywhere below it): interface images, usually. Values are relative to the bone's rest pose, in its
// parent's units: "position" [x, y] adds, "rotation" (degrees about z) turns, "scale" (number or [x, y])
// multiplies; "alpha" (0..1) is absolute. "duration" defaults to the last key's time.

#include <string>
#include <vector>

#include "engine/anim/keyframes.h"
#include "engine/assets/scriptable_object.h"

namespace engine {

enum class BoneProperty { Position, Rotation, Scale, Alpha };

struct BoneTimeline {
    std::string bone;
    BoneProperty property = BoneProperty::Position;
    Curve curve;
};

struct SkeletonAnimationDef {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
};

class SkeletonData : public ScriptableObject {
public:
    std::vector<SkeletonAnimationDef> animations;

    const SkeletonAnimationDef* FindAnimation(const std::string& name) const;
    // Checks once (no animations, two of one name), logging "<file>: <path>: ..."; false when a
    // skeleton must not play it.
    bool Usable() const;
    // Skeleton data from JSON (the "fields" object) outside the resources; nullptr after logging
    // "<label>: <JSON path>: <what>" for each error.
    static std::unique_ptr<SkeletonData> FromJson(const Json& fields, const std::string& label);

private:
    static const bool kRegistered;
    mutable int usable_ = -1;
};

template <>
struct FieldTraits<SkeletonAnimationDef> {
    using T = SkeletonAnimationDef;
    static const char* Name() { return "SkeletonAnimation"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

}  // namespace engine
