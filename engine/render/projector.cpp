#include "engine/render/projector.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"

namespace engine {

static const auto kProjectorType = ComponentType<Projector>("Projector", "Renderer")
                                       .Field("orthographic", &Projector::orthographic)
                                       .Field("orthographicSize", &Projector::orthographicSize)
                                       .Field("nearClipPlane", &Projector::nearClipPlane)
                                       .Field("farClipPlane", &Projector::farClipPlane);

namespace {

Texture2D* ShadowDisc() {
    static std::unique_ptr<Texture2D> t = [] {
        const int n = 64;
        auto tex = std::make_unique<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                tex->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((1 - d) * 3)));
            }
        tex->wrapMode = TextureWrapMode::Clamp;
        tex->SetName("Shadow disc");
        return tex;
    }();
    return t.get();
}

Material* ShadowMaterial() {
    static std::unique_ptr<Material> m = [] {
        auto x = std::make_unique<Material>("UI");
        x->SetName("Shadow");
        x->SetColor(Color(0, 0, 0, 0.35f));
        return x;
    }();
    return m.get();
}

}  // namespace

Material* Projector::DefaultMaterial() const {
    return ShadowMaterial();
}

Bounds Projector::bounds() const {
    return Bounds(transform()->position(), Vector3::one() * (orthographicSize * 2));
}

void Projector::Collect(RenderFrame&, const CameraView& view, DrawCollector& out) {
    if (orthographicSize <= 0) return;
    out.transparent.push_back({(transform()->position() - view.position).Magnitude(), this});
}

void Projector::DrawTransparent(RenderFrame& frame, const CameraView&) {
    const Transform* t = transform();
    Vector3 f = t->forward(), r = t->right(), u = t->up();
    // Lifted a little towards the projector so that the ground does not hide it.
    Vector3 c = t->position() - f * 0.02f;
    float s = orthographicSize;
    DynamicMesh mesh;
    Material* mat = EffectiveMaterial();
    mesh.Quad(c - r * s - u * s, c + r * s - u * s, c + r * s + u * s, c - r * s + u * s, {0, 0, 1, 1},
              Color32::From(Color::white()));
    SurfaceState st;
    st.shader = ShaderKind::UI;
    st.blend = BlendMode::Alpha;
    st.texture = frame.Texture(ShadowDisc());
    st.depthWrite = false;
    st.cullBack = false;
    st.tint = mat->color();
    frame.DrawTriangles(mesh.vertices, mesh.indices, st);
}

}  // namespace engine
