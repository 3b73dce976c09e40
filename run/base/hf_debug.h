#pragma once
// Ray casts with an optional debug ray, and a timed log line.

#include <string>

#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace engine {
struct RaycastHit;
struct RaycastHit2D;
}  // namespace engine

class HFDebug {
public:
    // 2D cast; an empty hit when nothing is hit. The debug ray is drawn first when asked and does
    // not change the result.
    static engine::RaycastHit2D RayCast(engine::Vector2 rayOriginPoint, engine::Vector2 rayDirection,
                                        float rayDistance, engine::LayerMask mask, engine::Color color,
                                        bool drawGizmo = false);
    // 3D cast along (direction x, direction y, 0); an all-zero hit when nothing is hit.
    static engine::RaycastHit Raycast3D(engine::Vector3 rayOriginPoint, engine::Vector2 rayDirection,
                                        float rayDistance, engine::LayerMask mask, engine::Color color,
                                        bool drawGizmo = false);
    // "<game time> <message>", wrapped in "<color=...>" and "</color>" when a colour is given.
    static void DebugLogTime(const std::string& message, const std::string& color = "");
};
