#pragma once
// Internal to engine/physics: reading poses from transform chains for the physics worlds.

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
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

// A body whose transform (or one above it) changed since the pose was last read or written:
// a new scale rebuilds it, a new pose teleports it. An invalid pose is logged and undone by
// `restore`, and the body keeps its last pose. Proxy has rb, stamp and scale.
template <typename Proxy, typename Restore, typename Rebuild, typename Teleport>
void TeleportIfMoved(Proxy& b, const char* kind, Restore&& restore, Rebuild&& rebuild, Teleport&& teleport) {
    Transform* t = b.rb->transform();
    uint64_t stamp = ChainStamp(t, nullptr);
    if (stamp == b.stamp) return;
    Vector3 p, s;
    Quaternion r;
    RelativePose(t, nullptr, p, r, s);
    if (!Finite(p) || !Finite(r) || !Finite(s)) {
        Log::Error(Str(kind, " on '", b.rb->name(),
                       "': its transform was set to an invalid pose; the body keeps its last one"));
        restore(*t);
        b.stamp = ChainStamp(t, nullptr);
        return;
    }
    b.stamp = stamp;
    if (s != b.scale) {
        rebuild();
        return;
    }
    teleport(p, r);
}

}  // namespace engine::physics_detail
