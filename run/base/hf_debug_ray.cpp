#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "run/base/hf_debug.h"

using namespace engine;

// Debug rays are for an editor view, which this engine does not have: drawing is a no-op and
// never changes a result.

RaycastHit2D HFDebug::RayCast(Vector2 rayOriginPoint, Vector2 rayDirection, float rayDistance, LayerMask mask,
                              Color color, bool drawGizmo) {
    return Physics2D::Raycast(rayOriginPoint, rayDirection, rayDistance, mask);
}

RaycastHit HFDebug::Raycast3D(Vector3 rayOriginPoint, Vector2 rayDirection, float rayDistance, LayerMask mask,
                              Color color, bool drawGizmo) {
    RaycastHit hit;
    if (!Physics::Raycast(rayOriginPoint, Vector3(rayDirection.x, rayDirection.y, 0), hit, rayDistance, mask))
        return RaycastHit();
    return hit;
}
