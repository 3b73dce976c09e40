#pragma once
// Internal to engine/physics: reading poses from transform chains for the physics worlds.

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::physics_detail {

inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Changes whenever a transform between t (included) and stop (excluded) changes or the chain
// itself changes (re-parenting bumps the child's version).
inline uint64_t ChainStamp(const Transform* t, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
    }
    return h;
}

// t's pose in the frame of `ancestor` (the world for null), composed from local values the way
// Transform composes them.
inline void RelativePose(const Transform* t, const Transform* ancestor, Vector3& p, Quaternion& r,
                         Vector3& s) {
    p = Vector3::zero();
    r = Quaternion::identity();
    s = Vector3::one();
    for (const Transform* cur = t; cur && cur != ancestor; cur = cur->parent()) {
        p = cur->localRotation() * Vector3::Scale(p, cur->localScale()) + cur->localPosition();
        r = cur->localRotation() * r;
        s = Vector3::Scale(cur->localScale(), s);
    }
}

}  // namespace engine::physics_detail
