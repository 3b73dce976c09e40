#pragma once
// The OpenGL back end: OpenGL 3.3 core, keeping to what OpenGL ES 3.0 also has (instanced
// drawing, vertex array objects, R8 textures, GLSL 330 / 300 es). Functions are loaded through
// the loader the caller gives (SDL_GL_GetProcAddress), so the library does not link libGL. The
// context must be current on the calling thread for the device's whole life. Meshes are drawn
// instanced (one call per mesh, texture and shader); dynamic geometry is batched while the
// state stays the same. Depends on <GL/glcorearb.h> for the types only.

#include <memory>
#include <string>

#include "engine/render/render_device.h"

namespace engine {

using GlProcLoader = void* (*)(const char* name);

class GlRenderDevice : public RenderDevice {
public:
    // nullptr (with the reason) when the context is older than 3.3 / ES 3.0 or a shader fails.
    static std::unique_ptr<GlRenderDevice> Create(GlProcLoader loader, std::string& error);
    ~GlRenderDevice() override;

    const char* Name() const override { return "gl"; }
    const std::string& versionString() const { return version_; }
    const std::string& rendererString() const { return renderer_; }

    void BeginFrame(int width, int height) override;
    void EndFrame() override;
    void SetView(const ViewState& view) override;
    void Clear(bool color, bool depth, const Color& c) override;
    uint32_t CreateMesh(const MeshData& data) override;
    void DestroyMesh(uint32_t mesh) override;
    uint32_t CreateTexture(int width, int height, TextureFormat format, const uint8_t* pixels,
                           bool linearFilter, bool repeat) override;
    void UpdateTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* pixels) override;
    void DestroyTexture(uint32_t texture) override;
    void DrawMeshInstances(uint32_t mesh, const SurfaceState& state, const InstanceData* instances,
                           int count) override;
    void DrawTriangles(const DynamicVertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount, const SurfaceState& state) override;
    void Flush() override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgbaTopDown) override;

    struct Impl;

private:
    GlRenderDevice();
    std::unique_ptr<Impl> impl_;
    std::string version_;
    std::string renderer_;
};

}  // namespace engine
