/*
 * Turns lists of points into flat strips of triangles that face the camera. Lines take their
 * points from a field, while trails record the object's position in LateUpdate and drop old points
 * by game time. In both, Collect queues the renderer with its distance from the camera, and
 * DrawTransparent later prepares world-space points and hands them to DrawStrip. DrawStrip builds
 * the mesh afresh on each call and asks Gradient::Evaluate for the colour at every point.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/time/time.h"

namespace engine {

// The bool exists so that the lambda runs once during static initialisation. A trail's recorded
// points are left out here, as they are run-time state; only its settings are registered.
static const bool kLineTypes = [] {
    RecordType<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    RecordType<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    RecordType<Gradient>("Gradient")
        .Field("colorKeys", &Gradient::colorKeys)
        .Field("alphaKeys", &Gradient::alphaKeys);
    ComponentType<LineRenderer>("LineRenderer", "Renderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("colorGradient", &LineRenderer::colorGradient);
    ComponentType<TrailRenderer>("TrailRenderer", "Renderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("emitting", &TrailRenderer::emitting);
    return true;
}();

// --- gradient --------------------------------------------------------------------------------

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Color::white();
    if (!colorKeys.empty()) {
        // Works on a sorted copy, so the keys may be stored in any order. The sort is stable: keys
        // with equal times keep their listed order, which makes a hard step possible. With keys at
        // 0, 0.5, 0.5 and 1, t = 0.5 gives the first of the pair and anything just above starts
        // from the second.
        auto keys = colorKeys;
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        if (t <= keys.front().time)
            c = keys.front().color;
        else if (t >= keys.back().time)
            c = keys.back().color;
        else
            for (size_t i = 0; i + 1 < keys.size(); ++i)
                if (t <= keys[i + 1].time) {
                    // With keys at 0.2 and 0.6, t = 0.3 gives a span of 0.4 and a blend of 0.1 /
                    // 0.4 = 0.25.
                    float span = keys[i + 1].time - keys[i].time;
                    c = Color::Lerp(keys[i].color, keys[i + 1].color,
                                    span > 0 ? (t - keys[i].time) / span : 1);
                    break;
                }
    }
    // Alpha keys override the alpha held in the colour keys. Without alpha keys the blended colour
    // keeps its own alpha, and with no keys at all the result is opaque white.
    float a = 1;
    if (!alphaKeys.empty()) {
        auto keys = alphaKeys;
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& x, const auto& y) { return x.time < y.time; });
        if (t <= keys.front().time)
            a = keys.front().alpha;
        else if (t >= keys.back().time)
            a = keys.back().alpha;
        else
            for (size_t i = 0; i + 1 < keys.size(); ++i)
                if (t <= keys[i + 1].time) {
                    float span = keys[i + 1].time - keys[i].time;
                    a = Mathf::Lerp(keys[i].alpha, keys[i + 1].alpha,
                                    span > 0 ? (t - keys[i].time) / span : 1);
                    break;
                }
    } else if (!colorKeys.empty()) {
        a = c.a;
    }
    c.a = a;
    return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

// Alpha is stored in both lists because Evaluate ignores the colours' alpha once alpha keys exist.
Gradient Gradient::TwoColors(const Color& start, const Color& end) {
    Gradient g;
    g.colorKeys = {{start, 0}, {end, 1}};
    g.alphaKeys = {{start.a, 0}, {end.a, 1}};
    return g;
}

// --- strips ----------------------------------------------------------------------------------

void DrawStrip(RenderFrame& frame, const CameraView& view, const std::vector<Vector3>& pts, bool loop,
               float startWidth, float endWidth, const Gradient& gradient, Material& material,
               const std::vector<float>* fade) {
    if (pts.size() < 2) return;
    std::vector<Vector3> p = pts;
    // Repeating the first point closes the loop, and the closing segment then counts towards the
    // length.
    if (loop) p.push_back(pts.front());
    // Running distance from the start, so width and colour follow length and not the point index.
    // Points at 0, 1 and 4 units get t = 0, 0.25 and 1. If all points coincide, the total becomes
    // 1 to avoid dividing by zero.
    std::vector<float> along(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).Magnitude();
    const float total = along.back() > 0 ? along.back() : 1;
    DynamicMesh mesh;
    const Color tint = material.color();
    for (size_t i = 0; i < p.size(); ++i) {
        // The two ends use their only segment. Inner points use the line between both neighbours,
        // so adjoining segments share one edge at a corner.
        Vector3 tangent = i + 1 < p.size() ? p[i + 1] - p[i] : p[i] - p[i - 1];
        if (i > 0 && i + 1 < p.size()) tangent = p[i + 1] - p[i - 1];
        Vector3 toCamera = view.camera ? (view.position - p[i]) : Vector3(0, 0, -1);
        Vector3 side = Vector3::Cross(tangent, toCamera).Normalized();
        // A strip running straight towards the camera has no sideways direction from the cross
        // product, so the view's up vector stands in.
        if (side.SqrMagnitude() < 1e-8f) side = view.up;
        float t = along[i] / total;
        // Half the width goes to each side: from 1 to 0 at t = 0.25, the width is 0.75 and the
        // offset 0.375.
        float w = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        Color c = gradient.Evaluate(t);
        // Fade values match points by index; a point beyond the end of the list, or a null list,
        // leaves alpha as it is.
        if (fade && i < fade->size()) c.a *= (*fade)[i];
        Color32 c32 = Color32::From(c);
        mesh.Add(p[i] - side * w, {t, 0}, c32);
        mesh.Add(p[i] + side * w, {t, 1}, c32);
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, b is 2 and the quad to the previous
            // point is (0, 1, 3) and (0, 3, 2).
            uint32_t b = static_cast<uint32_t>(i * 2);
            mesh.Triangle(b - 2, b - 1, b + 1);
            mesh.Triangle(b - 2, b + 1, b);
        }
    }
    SurfaceState st;
    st.shader = ShaderKind::UI;
    // An opaque material is drawn with alpha blending, since otherwise gradient alpha and fade
    // would not show.
    st.blend = material.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    st.texture = frame.Texture(material.mainTexture());
    st.depthWrite = false;
    st.cullBack = false;
    st.tint = tint;
    frame.DrawTriangles(mesh.vertices, mesh.indices, st);
}

// --- lines -----------------------------------------------------------------------------------

void LineRenderer::SetPosition(int index, const Vector3& p) {
    // Indexes out of range are ignored and the list does not grow, so set the count before filling
    // in points.
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Material* LineRenderer::DefaultMaterial() const {
    return Material::DefaultUI();
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    auto world = [&](const Vector3& v) { return useWorldSpace ? v : m.MultiplyPoint3x4(v); };
    // Starts as an empty box at the first point, so the world origin is not drawn into the bounds.
    Bounds b(world(positions[0]), Vector3::zero());
    for (const auto& v : positions) b.Encapsulate(world(v));
    return b;
}

void LineRenderer::Collect(RenderFrame&, const CameraView& view, DrawCollector& out) {
    if (positions.size() < 2) return;
    out.transparent.push_back({(bounds().center - view.position).Magnitude(), this});
}

void LineRenderer::DrawTransparent(RenderFrame& frame, const CameraView& view) {
    // Transforms a copy; the stored positions stay in the object's own space.
    std::vector<Vector3> pts = positions;
    if (!useWorldSpace) {
        Matrix4x4 m = transform()->localToWorldMatrix();
        for (auto& v : pts) v = m.MultiplyPoint3x4(v);
    }
    DrawStrip(frame, view, pts, loop, startWidth * widthMultiplier, endWidth * widthMultiplier, colorGradient,
              *EffectiveMaterial());
}

// --- trails ----------------------------------------------------------------------------------

Material* TrailRenderer::DefaultMaterial() const {
    return Material::DefaultUI();
}

void TrailRenderer::Clear() {
    points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Drops points from an earlier enabled period, which would otherwise be joined to the new
    // position by a long strip.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    // Points are stored oldest first, so expiry can stop at the first one still young enough. It
    // runs before the emitting check, so a trail that stopped emitting still fades away.
    const double now = Time::clock().time;
    while (!points_.empty() && now - points_.front().born >= time) points_.erase(points_.begin());
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || (p - points_.back().position).Magnitude() >= minVertexDistance)
        points_.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b(points_[0].position, Vector3::zero());
    for (const auto& p : points_) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Collect(RenderFrame&, const CameraView& view, DrawCollector& out) {
    // One stored point is enough here, because drawing adds the object's current position as the
    // head.
    if (points_.empty()) return;
    out.transparent.push_back({(bounds().center - view.position).Magnitude(), this});
}

void TrailRenderer::DrawTransparent(RenderFrame& frame, const CameraView& view) {
    // Newest first, the object's own position at the head; the colour runs head (0) to tail (1).
    std::vector<Vector3> pts;
    // Runs parallel to pts: every push to one needs a push to the other, or the fades shift to the
    // wrong points.
    std::vector<float> fade;
    const double now = Time::clock().time;
    pts.push_back(transform()->position());
    fade.push_back(1);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // Skips points within 0.00001 units of the last one kept, often the newest point when the
        // object has not moved. They would give segments with no usable direction.
        if ((it->position - pts.back()).SqrMagnitude() < 1e-10f) continue;
        pts.push_back(it->position);
        // With time = 5, a point born 2 seconds ago gets 1 - 2 / 5 = 0.6. A time of zero or less
        // gives 0 and avoids the division.
        fade.push_back(time > 0 ? Mathf::Clamp01(1.0f - static_cast<float>((now - it->born) / time)) : 0);
    }
    DrawStrip(frame, view, pts, false, startWidth * widthMultiplier, endWidth * widthMultiplier,
              colorGradient, *EffectiveMaterial(), &fade);
}

}  // namespace engine
