#pragma once
// Geometry built every frame (sprites, particles, lines, the interface), drawn as triangles.

#include <vector>

#include "engine/render/render_device.h"

namespace engine {

struct DynamicMesh {
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    uint32_t Add(const Vector3& p, const Vector2& uv, Color32 c) {
        vertices.push_back(DynamicVertex{p, c, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Corners bottom-left, bottom-right, top-right, top-left; uv = (u0, v0, u1, v1).
    void Quad(const Vector3& bl, const Vector3& br, const Vector3& tr, const Vector3& tl, const Vector4& uv,
              Color32 c) {
        uint32_t a = Add(bl, {uv.x, uv.y}, c), b = Add(br, {uv.z, uv.y}, c), d = Add(tr, {uv.z, uv.w}, c),
                 e = Add(tl, {uv.x, uv.w}, c);
        Triangle(a, e, d);
        Triangle(a, d, b);
    }
};

}  // namespace engine
