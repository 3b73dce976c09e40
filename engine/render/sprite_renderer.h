#pragma once
// Sprites in the world: a quad of the sprite's size (pixels / pixelsPerUnit) around its pivot,
// tinted by `color` times the material's colour, drawn with the transparent things.

#include "engine/render/renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;
};

}  // namespace engine
