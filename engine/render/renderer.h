#pragma once
// Renderers: components that draw something for the cameras whose culling mask has their
// layer. `sharedMaterial` is the asset (scene field "material"); `material()` makes a copy for
// this renderer the first time it is asked and uses it from then on (as the engine the game was
// written for does), so property changes touch one object only.
//
// MeshRenderer draws a mesh: a primitive by name (field "primitive": "Cube", "Sphere", ...) or a
// mesh asset (field "mesh": {"asset": "models/Duck"}), with blend-shape weights (0..100). A
// "look" is the mesh and material together, copied between renderers as a pair.
// SkinnedMeshRenderer is the same renderer under the name scenes of animated models use.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

class Material;
class Mesh;
struct CameraView;
class RenderFrame;

// Opaque mesh instances of one camera, batched by geometry and surface.
class DrawCollector {
public:
    struct Item {
        uint32_t mesh = 0;
        SurfaceState state;
        InstanceData instance;
    };
    std::vector<Item> opaque;
    struct Transparent {
        float distance = 0;
        Ref<class Renderer> renderer;
    };
    std::vector<Transparent> transparent;
};

class Renderer : public Component {
public:
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    // This renderer's own copy (made on first use).
    Material* material();
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    int sortingOrder = 0;

    // World bounds (for sorting and tests).
    virtual Bounds bounds() const;
    // Opaque work goes to the collector; transparent work is listed there and drawn later by
    // DrawTransparent, back to front.
    virtual void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) = 0;
    virtual void DrawTransparent(RenderFrame& frame, const CameraView& view) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The material drawn with: the shared one, else the renderer kind's default.
    Material* EffectiveMaterial() const;

protected:
    virtual Material* DefaultMaterial() const;
    Ref<Material> sharedMaterial_;

private:
    template <typename>
    friend class ComponentType;
    friend struct RendererFields;
    std::unique_ptr<Material> instance_;
};

struct MeshLook {
    Ref<Mesh> mesh;
    Ref<Material> material;
};

class MeshRenderer : public Renderer {
public:
    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    Mesh* mesh() const { return sharedMesh(); }
    void SetMesh(Mesh* m) { SetSharedMesh(m); }
    // "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; used when no mesh is set.
    const std::string& primitive() const { return primitive_; }
    void SetPrimitive(const std::string& name);

    MeshLook GetLook() const;
    void SetLook(const MeshLook& look);

    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

private:
    friend struct MeshRendererFields;
    void Emit(RenderFrame& frame, const CameraView& view, Material& material,
              std::vector<DrawCollector::Item>& items);
    Ref<Mesh> mesh_;
    std::string primitive_;
    std::vector<float> blendShapeWeights_;
};

class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine
