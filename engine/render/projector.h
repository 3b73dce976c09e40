#pragma once
// A shadow disc (the stand-in for a projected blob shadow): a soft dark disc of radius
// orthographicSize, lying across the object's forward at the object's position (place the
// object on the ground, looking down). Its colour is the material's (default translucent black).

#include "engine/render/renderer.h"

namespace engine {

class Projector : public Renderer {
public:
    bool orthographic = true;
    float orthographicSize = 1;
    float nearClipPlane = 0.1f;
    float farClipPlane = 10;

    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;
};

}  // namespace engine
