/*
 * Stands in for a graphics device by handing out ids and counting work instead of drawing. Created
 * meshes and textures are recorded by size, draw calls add to the statistics that BeginFrame
 * resets, and the last clear colour is kept across frames to fill ReadPixels.
 */
#include "engine/render/null_device.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Color32 Color32::From(const Color& c) {
    return Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void NullRenderDevice::BeginFrame(int width, int height) {
    ResetStats();
}

// A depth-only clear is counted but keeps the remembered colour.
void NullRenderDevice::Clear(bool color, bool depth, const Color& c) {
    ++stats_.clears;
    if (color) {
        clear_ = c;
        stats_.lastClearColor = c;
    }
}

uint32_t NullRenderDevice::CreateMesh(const MeshData& data) {
    // Meshes and textures draw from one counter starting at 1, leaving 0 free to mean no handle.
    uint32_t id = next_++;
    meshes_[id] = MeshInfo{data.vertices.size(), data.indices.size()};
    return id;
}

uint32_t NullRenderDevice::CreateTexture(int width, int height, TextureFormat format, const uint8_t*, bool,
                                         bool) {
    uint32_t id = next_++;
    textures_[id] = TextureInfo{width, height, format};
    return id;
}

void NullRenderDevice::DrawMeshInstances(uint32_t mesh, const SurfaceState&, const InstanceData*, int count) {
    ++stats_.drawCalls;
    stats_.instances += count;
    auto it = meshes_.find(mesh);
    // An unknown id still counts as a call, but adds no triangles.
    if (it != meshes_.end()) stats_.triangles += static_cast<int>(it->second.indices / 3) * count;
}

void NullRenderDevice::DrawTriangles(const DynamicVertex*, int vertexCount, const uint32_t*, int indexCount,
                                     const SurfaceState&) {
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
    stats_.dynamicVertices += vertexCount;
}

bool NullRenderDevice::ReadPixels(int, int, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    Color32 c = Color32::From(clear_);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = 255;
    }
    return true;
}

}  // namespace engine
