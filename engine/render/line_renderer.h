#pragma once
// Lines and trails: camera-facing strips through points, their width going from startWidth to
// endWidth (times widthMultiplier) and their colour along colorGradient, both by distance along
// the line. A LineRenderer shows the points it is given (world space, or its own space with
// useWorldSpace off); a TrailRenderer leaves points behind its object as it moves and lets each
// fade out after `time` seconds (game time).

#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetColors(const Color& start, const Color& end) { colorGradient = Gradient::TwoColors(start, end); }
    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }

    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;
};

class TrailRenderer : public Renderer {
public:
    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1;
    float endWidth = 0;
    float widthMultiplier = 1;
    Gradient colorGradient;
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void OnEnable() override;
    void LateUpdate() override;
    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;

private:
    struct Point {
        Vector3 position;
        double born = 0;
    };
    std::vector<Point> points_;  // oldest first
};

// A strip through points (shared by lines and trails). Colour and width by distance along it.
class RenderFrame;
struct CameraView;
void DrawStrip(RenderFrame& frame, const CameraView& view, const std::vector<Vector3>& points, bool loop,
               float startWidth, float endWidth, const Gradient& gradient, Material& material,
               const std::vector<float>* fade = nullptr);

}  // namespace engine
