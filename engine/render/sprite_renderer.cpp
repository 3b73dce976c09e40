/*
 * Draws a sprite as a single textured quad. Collect lists it among the transparent things by
 * camera distance, and DrawTransparent builds the quad in world space when its turn comes.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"

namespace engine {

static const auto kSpriteRendererType = ComponentType<SpriteRenderer>("SpriteRenderer", "Renderer")
                                            .Field("sprite", &SpriteRenderer::sprite)
                                            .Field("color", &SpriteRenderer::color)
                                            .Field("flipX", &SpriteRenderer::flipX)
                                            .Field("flipY", &SpriteRenderer::flipY);

Material* SpriteRenderer::DefaultMaterial() const {
    return Material::DefaultUI();
}

Bounds SpriteRenderer::bounds() const {
    Sprite* s = sprite.get();
    Vector3 p = transform()->position();
    if (!s) return Bounds(p, Vector3::zero());
    Rect r = s->rect();
    Vector3 size = Vector3::Scale(Vector3(r.width / s->pixelsPerUnit(), r.height / s->pixelsPerUnit(), 0),
                                  transform()->lossyScale());
    return Bounds(p, size);
}

void SpriteRenderer::Collect(RenderFrame&, const CameraView& view, DrawCollector& out) {
    // A renderer without a sprite is never listed; DrawTransparent checks again because it runs
    // later.
    if (!sprite) return;
    out.transparent.push_back({(transform()->position() - view.position).Magnitude(), this});
}

void SpriteRenderer::DrawTransparent(RenderFrame& frame, const CameraView&) {
    Sprite* s = sprite.get();
    if (!s) return;
    Material* mat = EffectiveMaterial();
    Rect r = s->rect();
    const float ppu = s->pixelsPerUnit();
    const float w = r.width / ppu, h = r.height / ppu;
    // Lower left corner relative to the pivot, in local units. A 64 x 32 pixel sprite at 32 pixels
    // per unit is 2 x 1; with pivot (0.5, 0) it spans x from -1 to 1 and y from 0 to 1.
    const float x0 = -s->pivot().x * w, y0 = -s->pivot().y * h;
    Vector4 uv = s->uvRect();
    // Flipping swaps texture edges in a local copy, so the quad's corners stay where they are,
    // even with an off-centre pivot.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    Matrix4x4 m = transform()->localToWorldMatrix();
    DynamicMesh mesh;
    mesh.Quad(m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0 + w, y0, 0}),
              m.MultiplyPoint3x4({x0 + w, y0 + h, 0}), m.MultiplyPoint3x4({x0, y0 + h, 0}), uv,
              Color32::From(color));
    SurfaceState st;
    st.shader = ShaderKind::UI;
    // Any mode but Additive becomes Alpha, as sprites are always drawn in the transparent pass.
    st.blend = mat->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    st.texture = frame.Texture(s->texture());
    st.depthWrite = false;
    // Keeps the sprite visible from behind and under a mirroring scale.
    st.cullBack = false;
    st.tint = mat->color();
    st.flash = mat->GetFloat("_FlashAmount");
    frame.DrawTriangles(mesh.vertices, mesh.indices, st);
}

}  // namespace engine
