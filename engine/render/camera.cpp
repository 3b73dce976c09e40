/*
 * Turns points and rays between world space, viewport coordinates and screen pixels, and keeps
 * enabled cameras listed with the current render module. The conversions start from pixelRect,
 * which gives the aspect ratio and through it the field of view and the projection. Nothing is
 * cached, so a changed field, transform or window size shows in the next call. World points go out
 * through worldToCameraMatrix and projectionMatrix; they come back through ViewPointAt and
 * cameraToWorldMatrix, so the two paths must agree on aspect and field of view.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"

namespace engine {

static const auto kCameraType = ComponentType<Camera>("Camera")
                                    .Field("clearFlags", &Camera::clearFlags)
                                    .Field("backgroundColor", &Camera::backgroundColor)
                                    .Field("cullingMask", &Camera::cullingMask)
                                    .Field("orthographic", &Camera::orthographic)
                                    .Field("orthographicSize", &Camera::orthographicSize)
                                    .Field("fieldOfView", &Camera::fieldOfView)
                                    .Field("keepWidthBelowAspect", &Camera::keepWidthBelowAspect)
                                    .Field("nearClipPlane", &Camera::nearClipPlane)
                                    .Field("farClipPlane", &Camera::farClipPlane)
                                    .Field("depth", &Camera::depth)
                                    .Field("rect", &Camera::rect)
                                    .Field("drawOverOverlays", &Camera::drawOverOverlays);

Camera* Camera::main() {
    RenderModule* m = RenderModule::Current();
    if (!m) return nullptr;
    // The first match in the module's list wins, whatever its depth.
    for (Camera* c : m->cameras())
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderModule* m = RenderModule::Current();
    if (!m) return {};
    std::vector<Camera*> out;
    for (Camera* c : m->cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order of the module's list.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->AddCamera(this);
}
void Camera::OnDisable() {
    if (RenderModule* m = RenderModule::Current()) m->RemoveCamera(this);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edges are clamped, not the size, so a rectangle reaching past the screen is cut: x
    // 0.5 with width 1 on an 800 pixel screen gives x 400 and width 400.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w), std::round((y1 - y0) * h));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle counts as square, which keeps the projection free of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale: a scaled transform or parent must not stretch view distances.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().Inverse();
}

float Camera::verticalFieldOfView() const {
    const float a = aspect();
    // Written as negated comparisons so that NaN also falls back to the plain field of view.
    if (!(keepWidthBelowAspect > 0) || !(a > 0) || a >= keepWidthBelowAspect) return fieldOfView;
    // Half the view's width at distance 1 is tan(half angle) * aspect, and that product is held
    // constant. With fieldOfView 90, keepWidthBelowAspect 2 and aspect 1 the tangent goes from 1
    // to 2, giving about 126.9 degrees.
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * keepWidthBelowAspect / a;
    return 2 * std::atan(t) * Mathf::Rad2Deg;
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    // Keeps the near plane above zero and the far plane beyond it, since equal planes would make
    // the depth range divide by zero.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, n, f);
    return Matrix4x4::Perspective(verticalFieldOfView(), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(v.x, v.y, v.z, 1);
    // A point in the camera's own plane has w 0; the tiny substitute keeps the division finite.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // z is the view depth, not the projected depth, because ViewportToWorldPoint needs it to undo
    // the conversion.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ViewPointAt(float ndcX, float ndcY, float z) const {
    float a = aspect();
    // Without perspective the extent is the same at any depth, so z only passes through.
    if (orthographic) return {ndcX * orthographicSize * a, ndcY * orthographicSize, z};
    float t = std::tan(verticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
    // The visible half height grows with depth: at field of view 90, aspect 2 and z 10, the corner
    // (1, 1) lies at (20, 10, 10).
    return {ndcX * z * t * a, ndcY * z * t, z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    Vector3 v = ViewPointAt(vp.x * 2 - 1, vp.y * 2 - 1, vp.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Matrix4x4 m = cameraToWorldMatrix();
    // The same lower limit as in projectionMatrix, so the ray starts on the near plane in use. The
    // z of vp is ignored.
    float n = std::max(nearClipPlane, 1e-4f);
    Vector3 a = m.MultiplyPoint3x4(ViewPointAt(nx, ny, n));
    // A second point one unit deeper gives the direction for both projections; orthographic rays
    // come out parallel.
    Vector3 b = m.MultiplyPoint3x4(ViewPointAt(nx, ny, n + 1));
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
