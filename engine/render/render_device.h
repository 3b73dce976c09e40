#pragma once
// The drawing back end behind the renderer. Two implementations: `gl` (OpenGL 3.3 core,
// gl_device.cpp) and `null` (null_device.cpp: keeps every resource and counts the work, draws
// nothing). The renderer talks only to this interface; one device is active at a time
// (Graphics::device()), set by the window back end when it has made a GL context.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class ShaderKind {
    Lit,    // colour x texture, one directional light and ambient, glow emission
    Unlit,  // colour x texture
    UI,     // vertex colour x texture x colour, flash towards white; also sprites, particles, lines
};

enum class BlendMode { Opaque, Alpha, Additive };
enum class TextureFormat { RGBA8, Alpha8 };

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c);
};

// A vertex of static meshes.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front
};

// One copy of a mesh to draw (instanced).
struct InstanceData {
    Matrix4x4 model;
    Color color;     // base colour (material "_Color" or a model part's own colour)
    Color emission;  // added after lighting; a = flash towards white
    Vector4 texST;   // main texture tiling (xy) and offset (zw)
};

// A vertex of the dynamic geometry (interface, text, sprites, particles, lines).
struct DynamicVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

struct SurfaceState {
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    uint32_t texture = 0;       // 0: plain white
    bool alphaTexture = false;  // the texture's red channel is coverage (glyph atlases)
    bool depthTest = true;
    bool depthWrite = true;
    bool cullBack = true;
    Color tint{1, 1, 1, 1};  // dynamic geometry: multiplies the vertex colour
    float flash = 0;         // dynamic geometry: towards white
    bool operator==(const SurfaceState& o) const {
        return shader == o.shader && blend == o.blend && texture == o.texture &&
               alphaTexture == o.alphaTexture && depthTest == o.depthTest && depthWrite == o.depthWrite &&
               cullBack == o.cullBack && tint == o.tint && flash == o.flash;
    }
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

// What every draw of one camera shares.
struct ViewState {
    Matrix4x4 viewProj;
    Vector3 cameraPosition;
    Vector3 lightDirection{0.4f, -0.7f, 0.6f};  // towards where the light goes
    Color lightColor{0, 0, 0, 1};               // colour x intensity; black without a light
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    RectInt viewport;
};

struct DeviceStats {
    int clears = 0;
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int dynamicVertices = 0;
    Color lastClearColor;
};

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice() = default;
    virtual const char* Name() const = 0;
    virtual bool IsNull() const { return false; }

    // A frame of the back buffer's size (pixels).
    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() {}
    virtual void SetView(const ViewState& view) = 0;
    // Clears inside the current viewport.
    virtual void Clear(bool color, bool depth, const Color& c) = 0;

    virtual uint32_t CreateMesh(const MeshData& data) = 0;
    virtual void DestroyMesh(uint32_t mesh) = 0;
    // pixels: rows bottom first, tightly packed (4 bytes a pixel for RGBA8, 1 for Alpha8).
    virtual uint32_t CreateTexture(int width, int height, TextureFormat format, const uint8_t* pixels,
                                   bool linearFilter, bool repeat) = 0;
    virtual void UpdateTexture(uint32_t texture, int x, int y, int width, int height,
                               const uint8_t* pixels) = 0;
    virtual void DestroyTexture(uint32_t texture) = 0;

    virtual void DrawMeshInstances(uint32_t mesh, const SurfaceState& state, const InstanceData* instances,
                                   int count) = 0;
    // Triangles of dynamic geometry; consecutive calls with the same state may be batched.
    virtual void DrawTriangles(const DynamicVertex* vertices, int vertexCount, const uint32_t* indices,
                               int indexCount, const SurfaceState& state) = 0;
    // Issues batched work (before reading pixels, at the end of a camera).
    virtual void Flush() {}

    // Reads back-buffer pixels as RGBA8, rows top first. False when the device cannot.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgbaTopDown) = 0;

    const DeviceStats& stats() const { return stats_; }
    void ResetStats() { stats_ = DeviceStats{}; }
    // Distinct for every device made in this process: resources made on another device (or an
    // earlier one) are made again.
    uint32_t serial() const { return serial_; }

protected:
    DeviceStats stats_;

private:
    uint32_t serial_;
};

// The active device. Without one set, the null device.
class Graphics {
public:
    static RenderDevice& device();
    static bool hasDevice();  // a real (drawing) device is set
    // The window back end sets its device after making the context, and clears it before
    // destroying the context. The device stays owned by the caller.
    static void SetDevice(RenderDevice* device);
    static RenderDevice& nullDevice();
};

}  // namespace engine
