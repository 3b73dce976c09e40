/*
 * Draws a world's frame: cameras in depth order, then the overlays, then the cameras flagged to
 * draw over them. DrawFrame opens the device frame and walks the cameras; for each one ViewOf
 * builds a CameraView, and DrawCameraView gathers what the renderers offer, then submits opaque
 * batches, sky, transparent renderers and passes in that order. Renderer and pass code may change
 * the world while it draws, so cameras and transparent renderers are checked again just before
 * their turn.
 */
#include "engine/render/render_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The initialiser runs during static initialisation and registers the factory under the name
// "render".
const bool kRegistered = [] {
    RegisterModuleFactory("render", [](World& w) { return std::make_unique<RenderModule>(w); });
    return true;
}();

// A run is drawn with the state of its first item, so a state field that opaque renderers start to
// vary must be compared here too. Colour, emission and texture offset travel with each instance
// and need no match.
bool SameBatch(const DrawCollector::Item& a, const DrawCollector::Item& b) {
    return a.mesh == b.mesh && a.state.shader == b.state.shader && a.state.texture == b.state.texture &&
           a.state.blend == b.state.blend && a.state.depthWrite == b.state.depthWrite &&
           a.state.cullBack == b.state.cullBack;
}

}  // namespace

// A null texture gives handle 0, which SurfaceState defines as plain white.
uint32_t RenderFrame::Texture(Texture2D* texture) {
    return texture ? texture->DeviceHandle(device_) : 0;
}

void RenderFrame::DrawTriangles(const std::vector<DynamicVertex>& vertices,
                                const std::vector<uint32_t>& indices, const SurfaceState& state) {
    if (indices.empty()) return;
    device_.DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), state);
}

RenderModule* RenderModule::Of(World* world) {
    return world ? world->GetModule<RenderModule>() : nullptr;
}

void RenderModule::AddPass(RenderPass* pass) {
    passes_.Add(pass);
}
void RenderModule::RemovePass(RenderPass* pass) {
    passes_.Remove(pass);
}
void RenderModule::AddCamera(Camera* c) {
    cameras_.Add(c);
}
void RenderModule::RemoveCamera(Camera* c) {
    cameras_.Remove(c);
}
std::vector<Camera*> RenderModule::cameras() const {
    return cameras_.Items();
}
std::vector<Renderer*> RenderModule::renderers() const {
    return renderers_.Items();
}
void RenderModule::AddRenderer(Renderer* r) {
    renderers_.Add(r);
}
void RenderModule::RemoveRenderer(Renderer* r) {
    renderers_.Remove(r);
}
void RenderModule::AddLight(Light* l) {
    lights_.Add(l);
}
void RenderModule::RemoveLight(Light* l) {
    lights_.Remove(l);
}

// The first directional light in list order wins and later ones are ignored; null when there is
// none.
Light* RenderModule::mainLight() const {
    Light* found = nullptr;
    lights_.ForEach([&found](Light* l) {
        if (!found && l->type == LightType::Directional) found = l;
    });
    return found;
}

void CameraView::SetFrustumFromViewProj() {
    // Each plane is the last row of viewProj plus or minus another row (clip space -w..w).
    const auto& m = viewProj.m;
    // The matrix is indexed column first, so a row is gathered across the four columns.
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 w = row(3);
    // Even i adds the row and odd i subtracts it, with i / 2 choosing x, y or z: i = 3 gives w -
    // y, the top plane.
    for (int i = 0; i < 6; ++i) {
        const Vector4 r = row(i / 2);
        Vector4 p = i % 2 == 0 ? Vector4(w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w)
                               : Vector4(w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w);
        // Dividing by the normal's length makes a plane's value at a point a true distance. A
        // degenerate plane becomes all zeros, which evaluates to 0 at any point, instead of
        // dividing by almost nothing.
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        frustum[i] = len > 1e-12f ? Vector4(p.x / len, p.y / len, p.z / len, p.w / len) : Vector4(0, 0, 0, 0);
    }
}

CameraView RenderModule::ViewOf(Camera* camera) {
    CameraView v;
    v.camera = camera;
    const Transform* t = camera->transform();
    v.view = camera->worldToCameraMatrix();
    v.projection = camera->projectionMatrix();
    // The view matrix applies to a point first, then the projection. The frustum is taken from
    // this product, so it must be set before SetFrustumFromViewProj.
    v.viewProj = v.projection * v.view;
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    Rect r = camera->pixelRect();
    // The casts drop fractions, so a rectangle 0.7 pixels wide becomes 0 wide and DrawFrame skips
    // the camera.
    v.pixelRect = RectInt{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                          static_cast<int>(r.height)};
    v.cullingMask = camera->cullingMask;
    v.SetFrustumFromViewProj();
    return v;
}

// A view in which one unit is one pixel, used for overlays and for a frame without cameras. It
// sets no camera, so it must not go to DrawCameraView, which reads the camera's clear flags.
CameraView RenderModule::ScreenView() {
    CameraView v;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    v.projection = Matrix4x4::Ortho(0, w, 0, h, -10000, 10000);
    v.viewProj = v.projection;
    v.position = Vector3(w / 2, h / 2, -10000);
    v.pixelRect = RectInt{0, 0, Screen::width(), Screen::height()};
    v.SetFrustumFromViewProj();
    return v;
}

void RenderModule::Render() {
    if (!Graphics::hasDevice() && !drawHeadless_) return;
    DrawFrame(Graphics::device());
}

// Draws even where Render would return early; without a real device the null device takes the
// calls and only counts the work.
bool RenderModule::RenderNow() {
    DrawFrame(Graphics::device());
    return true;
}

void RenderModule::DrawCameraView(RenderFrame& frame, const CameraView& view) {
    RenderDevice& device = frame.device();
    ViewState vs;
    vs.viewProj = view.viewProj;
    vs.cameraPosition = view.position;
    vs.viewport = view.pixelRect;
    vs.ambient = settings.ambientLight;
    // Without a directional light the colour keeps its black default, leaving ambient light and
    // emission.
    if (Light* l = mainLight()) {
        vs.lightDirection = l->transform()->forward();
        vs.lightColor = l->color * l->intensity;
        vs.lightColor.a = 1;
    }
    Camera* cam = view.camera;
    // Must come before the clears, which act inside the current viewport.
    device.SetView(vs);
    const bool sky = cam->clearFlags == CameraClearFlags::Skybox;
    // The sky is drawn after the opaque objects, where they left the depth at the far plane,
    // so its pixels are only shaded where it shows (as sky boxes are).
    if (sky)
        device.Clear(false, true, settings.skyHorizon);
    else if (cam->clearFlags == CameraClearFlags::SolidColor)
        device.Clear(true, true, cam->backgroundColor);
    else if (cam->clearFlags == CameraClearFlags::Depth)
        device.Clear(false, true, cam->backgroundColor);

    DrawCollector collector;
    renderers_.ForEach([&](Renderer* r) {
        if (!MaskHasLayer(view.cullingMask, r->gameObject()->layer())) return;
        World::SafeCall(r, "render", [&] { r->Collect(frame, view, collector); });
    });
    auto& items = collector.opaque;
    // Batching below joins neighbours only, so equal shader, mesh and texture are brought together
    // first. Blend, depth write and culling are not sort keys: items alternating in one of them
    // stay apart and cost a draw call each.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawCollector::Item& a, const DrawCollector::Item& b) {
                         if (a.state.shader != b.state.shader) return a.state.shader < b.state.shader;
                         if (a.mesh != b.mesh) return a.mesh < b.mesh;
                         return a.state.texture < b.state.texture;
                     });
    std::vector<InstanceData> run;
    // Item i matches itself, so each run holds at least one instance and the loop advances. Meshes
    // 1, 1, 2 with equal state give two calls, of 2 and 1 instances.
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        run.clear();
        while (j < items.size() && SameBatch(items[i], items[j])) run.push_back(items[j++].instance);
        device.DrawMeshInstances(items[i].mesh, items[i].state, run.data(), static_cast<int>(run.size()));
        i = j;
    }
    if (sky) {
        // With an identity matrix the corners below are already in clip space: they fill the
        // viewport whatever the camera does, and z = 1 puts them on the far plane.
        ViewState flat = vs;
        flat.viewProj = Matrix4x4::Identity();
        device.SetView(flat);
        DynamicMesh quad;
        Color32 top = Color32::From(settings.skyTop), low = Color32::From(settings.skyHorizon);
        uint32_t a = quad.Add({-1, -1, 1}, {0, 0}, low), b = quad.Add({1, -1, 1}, {1, 0}, low);
        uint32_t c = quad.Add({1, 1, 1}, {1, 1}, top), d = quad.Add({-1, 1, 1}, {0, 1}, top);
        quad.Triangle(a, d, c);
        quad.Triangle(a, c, b);
        SurfaceState st;
        st.shader = ShaderKind::UI;
        st.depthWrite = false;
        st.cullBack = false;
        frame.DrawTriangles(quad.vertices, quad.indices, st);
        // Triangles may be batched, so the sky is issued while the identity view is still set,
        // before the camera's view returns.
        device.Flush();
        device.SetView(vs);
    }
    auto& tr = collector.transparent;
    // A renderer may have been destroyed after it was collected; the sort below dereferences these
    // entries, so null ones go first.
    std::erase_if(tr, [](const DrawCollector::Transparent& t) { return !t.renderer; });
    // Lower sortingOrder draws first, then far before near so that blending layers correctly:
    // order 0 at distances 5 and 9 and order 1 at 20 draw as 9, 5, 20.
    std::stable_sort(tr.begin(), tr.end(),
                     [](const DrawCollector::Transparent& a, const DrawCollector::Transparent& b) {
                         if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                             return a.renderer->sortingOrder < b.renderer->sortingOrder;
                         return a.distance > b.distance;
                     });
    for (const auto& t : tr) {
        // Destroyed or disabled by a renderer drawn before it: not drawn.
        Renderer* r = t.renderer.get();
        if (!r || !ActiveInWorld(r)) continue;
        World::SafeCall(r, "render", [&] { r->DrawTransparent(frame, view); });
    }
    passes_.ForEach(
        [&](RenderPass* p) { World::SafeCall(nullptr, "render pass", [&] { p->DrawCamera(frame, view); }); });
    // Issues this camera's batched work before the next view is set.
    device.Flush();
}

void RenderModule::DrawFrame(RenderDevice& device) {
    device.BeginFrame(Screen::width(), Screen::height());
    RenderFrame frame(device, static_cast<float>(world_.clock().time));
    // Runs once a frame, before any camera or overlay draws.
    passes_.ForEach(
        [](RenderPass* p) { World::SafeCall(nullptr, "render pass", [&] { p->PrepareFrame(); }); });
    // A copy, so cameras added or removed while drawing do not disturb the loop; one added now
    // waits for the next frame. Equal depths keep their list order.
    std::vector<Camera*> cams = cameras_.Items();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    CameraView screen = ScreenView();
    // No camera will clear the back buffer here, so it is cleared to black under the overlays.
    if (cams.empty()) {
        ViewState vs;
        vs.viewProj = screen.viewProj;
        vs.viewport = screen.pixelRect;
        device.SetView(vs);
        device.Clear(true, true, Color::black());
    }
    // Called once before and once after the overlays; each call draws only the cameras whose
    // drawOverOverlays matches.
    auto drawCameras = [&](bool overOverlays) {
        for (Camera* c : cams) {
            // A camera destroyed or disabled while an earlier one drew is skipped.
            if (!cameras_.Contains(c) || !ActiveInWorld(c) || c->drawOverOverlays != overOverlays) continue;
            CameraView view = ViewOf(c);
            if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) continue;
            DrawCameraView(frame, view);
        }
    };
    drawCameras(false);
    // The cameras left their own views set, so overlays need the pixel view again.
    ViewState overlay;
    overlay.viewProj = screen.viewProj;
    overlay.viewport = screen.pixelRect;
    device.SetView(overlay);
    passes_.ForEach([&](RenderPass* p) {
        World::SafeCall(nullptr, "render pass", [&] { p->DrawOverlay(frame, screen); });
    });
    drawCameras(true);
    device.Flush();
    device.EndFrame();
    ++framesDrawn_;
}

// Without a current module this returns the default settings' colour.
Color RenderSettings::ambientLight() {
    RenderModule* m = RenderModule::Current();
    return m ? m->settings.ambientLight : RenderSettingsData{}.ambientLight;
}

// Without a current module the new colour is dropped, not kept for a later one.
void RenderSettings::SetAmbientLight(const Color& c) {
    if (RenderModule* m = RenderModule::Current()) m->settings.ambientLight = c;
}

}  // namespace engine
