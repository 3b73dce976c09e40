#pragma once
// The renderer's part of the frame: a world module whose Render hook draws every enabled camera
// in depth order (each: clear, opaque meshes, then transparent things back to front, then the
// interface canvases the camera draws), then the screen-space overlays. It draws through the
// active device (Graphics::device()); with none set (headless, tests) it draws nothing unless
// SetDrawHeadless(true) is called, in which case it runs the whole pass on the null device.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/registration_list.h"
#include "engine/core/world.h"
#include "engine/render/render_device.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class Texture2D;

// One camera's view while it is drawn.
struct CameraView {
    Camera* camera = nullptr;  // nullptr for the screen-space overlay
    Matrix4x4 view;            // world to camera
    Matrix4x4 projection;
    Matrix4x4 viewProj;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    RectInt pixelRect;
    int cullingMask = -1;
    // Clip planes (xyz normal pointing inside, w offset; normalised) from viewProj; all zero
    // culls nothing.
    Vector4 frustum[6];
    void SetFrustumFromViewProj();
    // False when a sphere lies wholly outside the view (things drawn anyway when unsure).
    bool SphereInView(const Vector3& center, float radius) const {
        for (const Vector4& p : frustum)
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
        return true;
    }
};

// What renderers and passes draw with.
class RenderFrame {
public:
    RenderFrame(RenderDevice& device, float time) : device_(device), time_(time) {}
    RenderDevice& device() { return device_; }
    float time() const { return time_; }
    // The device copy of a texture; the white texture for nullptr.
    uint32_t Texture(Texture2D* texture);
    void DrawTriangles(const std::vector<DynamicVertex>& vertices, const std::vector<uint32_t>& indices,
                       const SurfaceState& state);

private:
    RenderDevice& device_;
    float time_;
};

// Drawing that other areas add (the interface toolkit's canvases).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Before any camera draws (layout).
    virtual void PrepareFrame() {}
    // After a camera's own objects, inside its viewport.
    virtual void DrawCamera(RenderFrame& frame, const CameraView& view) {}
    // After every camera: screen-space overlays (pixel coordinates).
    virtual void DrawOverlay(RenderFrame& frame, const CameraView& screen) {}
};

struct RenderSettingsData {
    Color ambientLight{0.42f, 0.42f, 0.48f, 1};
    Color skyTop{0.36f, 0.62f, 0.95f, 1};
    Color skyHorizon{0.78f, 0.9f, 1.0f, 1};
};

class RenderModule : public WorldModule {
public:
    explicit RenderModule(World& world) : world_(world) {}
    static RenderModule* Of(World* world);
    static RenderModule* Current() { return Of(World::Current()); }

    ModulePlace Place() const override { return ModulePlace::Render; }
    void Render() override;
    // Draws the world now (a screenshot after the frame was shown). True when it drew.
    bool RenderNow();
    void SetDrawHeadless(bool on) { drawHeadless_ = on; }
    bool drawHeadless() const { return drawHeadless_; }
    int framesDrawn() const { return framesDrawn_; }

    void AddPass(RenderPass* pass);
    void RemovePass(RenderPass* pass);

    // What the components register while enabled. A destroyed one is dropped, and one the world
    // has disabled is skipped, whether or not it unregistered itself (see registration_list.h).
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    std::vector<Camera*> cameras() const;
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    std::vector<Renderer*> renderers() const;
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    Light* mainLight() const;

    RenderSettingsData settings;

    // The view of a camera for the current screen.
    static CameraView ViewOf(Camera* camera);
    // Pixel-space view of the whole screen (overlays).
    static CameraView ScreenView();

private:
    void DrawFrame(RenderDevice& device);
    void DrawCameraView(RenderFrame& frame, const CameraView& view);

    World& world_;
    bool drawHeadless_ = false;
    int framesDrawn_ = 0;
    RegistrationList<RenderPass> passes_;
    RegistrationList<Camera> cameras_{WhileEnabled{}};
    RegistrationList<Renderer> renderers_{WhileEnabled{}};
    RegistrationList<Light> lights_{WhileEnabled{}};
};

// Read and set in the engine's usual spelling (the current world's settings).
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
};

}  // namespace engine
