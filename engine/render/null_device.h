#pragma once
// The null back end: no drawing at all, for headless runs and tests. It keeps every mesh and
// texture it was given (their sizes), counts the frame's work (DeviceStats) and remembers the
// last clear colour, which is also what ReadPixels answers, so screen captures still produce a
// picture of the right size. No dependencies.

#include <map>

#include "engine/render/render_device.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    const char* Name() const override { return "null"; }
    bool IsNull() const override { return true; }
    void BeginFrame(int width, int height) override;
    void SetView(const ViewState& view) override { view_ = view; }
    void Clear(bool color, bool depth, const Color& c) override;
    uint32_t CreateMesh(const MeshData& data) override;
    void DestroyMesh(uint32_t mesh) override { meshes_.erase(mesh); }
    uint32_t CreateTexture(int width, int height, TextureFormat format, const uint8_t* pixels,
                           bool linearFilter, bool repeat) override;
    void UpdateTexture(uint32_t texture, int x, int y, int width, int height,
                       const uint8_t* pixels) override {}
    void DestroyTexture(uint32_t texture) override { textures_.erase(texture); }
    void DrawMeshInstances(uint32_t mesh, const SurfaceState& state, const InstanceData* instances,
                           int count) override;
    void DrawTriangles(const DynamicVertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount, const SurfaceState& state) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgbaTopDown) override;

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    const ViewState& lastView() const { return view_; }

private:
    struct MeshInfo {
        size_t vertices = 0;
        size_t indices = 0;
    };
    struct TextureInfo {
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA8;
    };
    std::map<uint32_t, MeshInfo> meshes_;
    std::map<uint32_t, TextureInfo> textures_;
    uint32_t next_ = 1;
    ViewState view_;
    Color clear_{0, 0, 0, 1};
};

}  // namespace engine
