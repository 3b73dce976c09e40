#pragma once
// A shadow disc (the stand-in for a projected blob shadow): a soft dark disc of radius
// orthographicSize, lying across the object's forward at the object's position (place the
// object on the ground, looking down). Its colour is the material's (default translucent black).
// With projectOnSurface it is cast instead along its forward onto the first surface of
// surfaceLayers within farClipPlane (a member's shadow stays on the platform under a jump),
// shrinking and fading with the distance; with nothing below it shows no disc. The surface query
// comes from whoever installs it (the physics world, through SetSurfaceProbe).

#include <functional>

#include "engine/render/renderer.h"

namespace engine {

class Projector : public Renderer {
public:
    bool orthographic = true;
    float orthographicSize = 1;
    float nearClipPlane = 0.1f;
    float farClipPlane = 10;
    bool projectOnSurface = false;
    int surfaceLayers = -1;

    // The first surface along a ray within a distance: its point and normal.
    using SurfaceProbe =
        std::function<bool(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           Vector3& point, Vector3& normal)>;
    static void SetSurfaceProbe(SurfaceProbe probe);
    // Where the disc lies now: centre, normal and radius; false when it shows nothing.
    bool DiscPlacement(Vector3& centre, Vector3& normal, float& radius) const;

    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;
};

}  // namespace engine
