/*
 * Draws a soft round shadow as one alpha-blended quad, either flat at the object or cast along its
 * forward onto a surface. Collect queues the projector among the transparent draws;
 * DrawTransparent later asks DiscPlacement for centre, normal and radius and builds the quad from
 * them. The surface query is one function shared by all projectors, and until it is installed the
 * disc stays at the object's own position.
 */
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
                                       .Field("farClipPlane", &Projector::farClipPlane)
                                       .Field("projectOnSurface", &Projector::projectOnSurface)
                                       .Field("surfaceLayers", &Projector::surfaceLayers);

namespace {

// Held in a function so that it is constructed on first use, whatever order static initialisers
// run in.
Projector::SurfaceProbe& Probe() {
    static Projector::SurfaceProbe probe;
    return probe;
}

Texture2D* ShadowDisc() {
    static std::unique_ptr<Texture2D> t = [] {
        const int n = 64;
        auto tex = std::make_unique<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Texel centres map to -1..1: for n = 64, x = 0 gives -0.984 and x = 63 gives
                // 0.984.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full out to two thirds of the radius and then falls to 0 at the rim: d
                // = 0.9 gives 0.3. The corners, where d is above 1, clamp to 0.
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

void Projector::SetSurfaceProbe(SurfaceProbe probe) {
    Probe() = std::move(probe);
}

// The outputs are written before the surface query, so they hold values even when this returns
// false; callers must test the result first.
bool Projector::DiscPlacement(Vector3& centre, Vector3& normal, float& radius) const {
    const Transform* t = transform();
    radius = orthographicSize;
    normal = t->forward() * -1.0f;
    centre = t->position();
    if (!projectOnSurface || !Probe()) return orthographicSize > 0;
    Vector3 point, surfaceNormal;
    // From a little behind the disc, so a surface right at it still counts.
    const Vector3 from = t->position() - t->forward() * nearClipPlane;
    // The ray starts nearClipPlane early, so its length grows by the same amount and still ends
    // farClipPlane ahead of the object.
    if (!Probe()(from, t->forward(), farClipPlane + nearClipPlane, surfaceLayers, point, surfaceNormal))
        return false;
    const float distance = std::max(0.0f, (point - t->position()).Magnitude());
    // Shrinks linearly with distance, down to 0.3 of the size: with size 1 and farClipPlane 10, a
    // hit at 5 gives 0.65.
    radius = orthographicSize * std::max(0.3f, 1 - 0.7f * distance / std::max(farClipPlane, 0.01f));
    centre = point;
    normal = surfaceNormal;
    return radius > 0;
}

void Projector::DrawTransparent(RenderFrame& frame, const CameraView&) {
    Vector3 c, n;
    float s = 0;
    if (!DiscPlacement(c, n, s)) return;
    const Transform* t = transform();
    // The disc's axes across the surface normal (the object's own when it faces the normal).
    Vector3 r = t->right(), u = t->up();
    if (projectOnSurface) {
        // Crossing with a nearly parallel axis gives almost zero length, which cannot be
        // normalised, so a normal close to z uses x instead.
        r = Vector3::Cross(n, std::fabs(n.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0)).Normalized();
        u = Vector3::Cross(r, n).Normalized();
    }
    // Lifted a little off the surface so that the ground does not hide it.
    c = c + n * 0.02f;
    DynamicMesh mesh;
    Material* mat = EffectiveMaterial();
    Color tint = mat->color();
    // Alpha follows the shrinking: a radius of 0.65 on size 1 turns 0.35 into about 0.23.
    if (projectOnSurface) tint.a *= s / std::max(orthographicSize, 0.01f);
    mesh.Quad(c - r * s - u * s, c + r * s - u * s, c + r * s + u * s, c - r * s + u * s, {0, 0, 1, 1},
              Color32::From(Color::white()));
    // The depth test stays on, so nearer objects hide the disc, while blended pixels leave the
    // depth alone.
    SurfaceState st;
    st.shader = ShaderKind::UI;
    st.blend = BlendMode::Alpha;
    st.texture = frame.Texture(ShadowDisc());
    st.depthWrite = false;
    st.cullBack = false;
    st.tint = tint;
    frame.DrawTriangles(mesh.vertices, mesh.indices, st);
}

}  // namespace engine
