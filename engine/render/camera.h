#pragma once
// Cameras: perspective or orthographic, clear flags and colour, a layer culling mask, a depth
// (lower draws first) and a viewport rectangle (normalised). Screen points are pixels with the
// origin at the bottom left; their z is the distance in front of the camera.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
TB_ENUM_RANGE(CameraClearFlags, Skybox, Nothing)

class Camera : public Component {
public:
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    int cullingMask = -1;
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    // On a screen narrower than this aspect ratio (0: never), the vertical field of view widens so
    // that the view keeps the width it has at that ratio: a landscape framing stays whole in a
    // portrait window.
    float keepWidthBelowAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Rect rect{0, 0, 1, 1};
    // Draws after the screen-space overlays (with the canvases it draws), and its canvases take
    // pointer events before them: an interface window whose panels carry 3D models over an
    // overlay interface.
    bool drawOverOverlays = false;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    // Enabled cameras of the current world, in depth order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float aspect() const;
    // The vertical field of view in use: fieldOfView, widened on a screen narrower than
    // keepWidthBelowAspect.
    float verticalFieldOfView() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // screen.z: the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // A point at view depth z from normalised device x, y.
    Vector3 ViewPointAt(float ndcX, float ndcY, float z) const;
};

}  // namespace engine
