/*
 * Turns enabled renderers into draw work for one camera at a time. A renderer joins the current
 * world's RenderModule while enabled; Collect then either puts an opaque mesh's parts into the
 * collector or, for a transparent material, just lists the renderer with its distance.
 * DrawTransparent does the postponed work later, through the same Emit. EffectiveMaterial and
 * sharedMesh settle what is drawn when an asset is unset or gone, so both paths agree on it.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"

namespace engine {

struct RendererFields {
    static bool Register() {
        ComponentType<Renderer>("Renderer")
            .Field("material", &Renderer::sharedMaterial_)
            .Field("sortingOrder", &Renderer::sortingOrder);
        return true;
    }
};
struct MeshRendererFields {
    static bool Register() {
        ComponentType<MeshRenderer>("MeshRenderer", "Renderer")
            .Field("mesh", &MeshRenderer::mesh_)
            .Field("primitive", &MeshRenderer::primitive_)
            .Field("blendShapeWeights", &MeshRenderer::blendShapeWeights_);
        ComponentType<SkinnedMeshRenderer>("SkinnedMeshRenderer", "MeshRenderer");
        return true;
    }
};
// && runs left to right, so Renderer is registered before the types that name it as their base.
// Both functions return true to let the chain go on.
static const bool kRendererTypes = RendererFields::Register() && MeshRendererFields::Register();

// --- Renderer --------------------------------------------------------------------------------

Material* Renderer::sharedMaterial() const {
    return sharedMaterial_.get();
}

void Renderer::SetSharedMaterial(Material* m) {
    sharedMaterial_ = Ref<Material>(m);
}

// instanceOwner tells an own copy from a shared asset. After SetSharedMaterial points elsewhere,
// the next call clones that material and destroys the earlier copy, so a pointer kept from before
// dangles. With nothing to clone, the kind's default is cloned and stays untouched itself.
Material* Renderer::material() {
    Material* shared = sharedMaterial_.get();
    if (shared && shared->instanceOwner == this) return shared;
    instance_ = (shared ? shared : DefaultMaterial())->Clone();
    instance_->instanceOwner = this;
    sharedMaterial_ = Ref<Material>(instance_.get());
    return instance_.get();
}

void Renderer::Awake() {
    // A copy of an object whose renderer had its own material gets its own copy too.
    Material* shared = sharedMaterial_.get();
    // Only a material owned by another renderer is cloned; an asset without an owner stays shared.
    // Without this, property changes on the original would show on its copy.
    if (shared && shared->instanceOwner && shared->instanceOwner != this) {
        instance_ = shared->Clone();
        instance_->SetName(shared->name());
        instance_->instanceOwner = this;
        sharedMaterial_ = Ref<Material>(instance_.get());
    }
}

// Without a current render module nothing is registered, and the renderer is not drawn.
void Renderer::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->AddRenderer(this);
}
void Renderer::OnDisable() {
    if (RenderModule* m = RenderModule::Current()) m->RemoveRenderer(this);
}

Material* Renderer::DefaultMaterial() const {
    return Material::DefaultLit();
}

Material* Renderer::EffectiveMaterial() const {
    if (Material* m = sharedMaterial_.get()) return m;
    // A material that was set but is gone (or never found) shows the placeholder.
    if (sharedMaterial_.raw()) return Material::Placeholder();
    // Nothing was ever set, as opposed to set and lost, so the kind's ordinary default is right
    // here.
    return DefaultMaterial();
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3::zero());
}

// --- MeshRenderer ----------------------------------------------------------------------------

namespace {

struct WorldSphere {
    Vector3 center;
    float radius = 0;
};

// The bounding sphere in world space. The radius grows by the largest stretch, so uneven scaling
// cannot make it too small: scale (1, 3, 2) gives s = 9 and a factor of 3, turning half-extents of
// 0.5 each (length 0.87) into a radius of about 2.6.
WorldSphere SphereOf(const Matrix4x4& model, const Bounds& local) {
    float s = 0;
    for (int i = 0; i < 3; ++i)
        s = std::max(s, Vector3(model.m[i][0], model.m[i][1], model.m[i][2]).SqrMagnitude());
    return {model.MultiplyPoint3x4(local.center), local.extents.Magnitude() * std::sqrt(s)};
}

// Approximate radius in pixels, used to choose a detail level. With radius 1, m[1][1] = 1.73,
// height 720 and w = 10 it is 1.73 * 360 / 10, about 62. The floor on w keeps a centre at or
// behind the camera from dividing by zero or going negative; it gives a huge radius instead.
float ScreenRadius(const CameraView& view, const WorldSphere& sphere) {
    if (view.pixelRect.height <= 0) return 1e9f;
    const Vector3& c = sphere.center;
    Vector4 clip = view.viewProj * Vector4(c.x, c.y, c.z, 1);
    float w = clip.w > 1e-4f ? clip.w : 1e-4f;
    return sphere.radius * view.projection.m[1][1] * view.pixelRect.height * 0.5f / w;
}

}  // namespace

Mesh* MeshRenderer::sharedMesh() const {
    if (Mesh* m = mesh_.get()) return m;
    // A mesh that was set but is gone draws nothing; it does not fall back to the primitive.
    if (mesh_.raw()) return nullptr;
    PrimitiveType type;
    if (!primitive_.empty() && Mesh::PrimitiveFromName(primitive_, type)) return Mesh::Primitive(type);
    return nullptr;
}

// Weights are matched to shapes by index, so those of the old mesh would mean nothing on the new
// one.
void MeshRenderer::SetSharedMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
    blendShapeWeights_.clear();
}

void MeshRenderer::SetPrimitive(const std::string& name) {
    primitive_ = name;
    // A set mesh wins over the primitive in sharedMesh, so it must go for the new name to count.
    mesh_.reset();
}

// The mesh is resolved first, so a primitive travels as a real mesh and the receiver needs no
// primitive name.
MeshLook MeshRenderer::GetLook() const {
    return MeshLook{Ref<Mesh>(sharedMesh()), sharedMaterial_};
}

void MeshRenderer::SetLook(const MeshLook& look) {
    SetSharedMesh(look.mesh.get());
    SetSharedMaterial(look.material.get());
}

// The list grows on demand with zeros: setting index 2 on an empty list stores 0, 0, weight.
// Values are kept as given; Emit does the clamping. Negative indices are ignored.
void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= blendShapeWeights_.size())
        blendShapeWeights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights_.size()) return 0.0f;
    return blendShapeWeights_[static_cast<size_t>(index)];
}

Bounds MeshRenderer::bounds() const {
    Mesh* mesh = sharedMesh();
    if (!mesh) return Renderer::bounds();
    Bounds local = mesh->bounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 mn = local.min(), mx = local.max();
    // The box starts from corner 0 rather than empty, so the world origin is not drawn into it.
    // The bits of i choose max or min per axis: i = 5 takes max x, min y, max z.
    Bounds out(m.MultiplyPoint3x4(mn), Vector3::zero());
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z}));
    return out;
}

// Appends one item per visible part, placed, culled and given its detail level separately. Shared
// surface values are worked out once before the loop.
void MeshRenderer::Emit(RenderFrame& frame, const CameraView& view, Material& material,
                        std::vector<DrawCollector::Item>& items) {
    Mesh* mesh = sharedMesh();
    if (!mesh) return;
    const Matrix4x4 world = transform()->localToWorldMatrix();
    SurfaceState base;
    base.shader = material.shader() == ShaderKind::Lit ? ShaderKind::Lit : ShaderKind::Unlit;
    base.blend = material.transparent()
                     ? (material.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha)
                     : BlendMode::Opaque;
    // Blended surfaces leave depth alone, so they do not hide what is drawn behind them later.
    base.depthWrite = base.blend == BlendMode::Opaque;
    Texture2D* tex = material.mainTexture();
    const uint32_t texHandle = tex ? frame.Texture(tex) : 0;
    const Color color = material.color();
    const Color emission = material.Emission(frame.time());
    const Vector2 ts = material.mainTextureScale(), to = material.mainTextureOffset();
    const auto& parts = mesh->parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const MeshPart& part = parts[i];
        if (!part.geometry) continue;
        Vector3 pos = part.position, scale = part.scale;
        Quaternion rot = part.rotation;
        const auto& shapes = mesh->blendShapes();
        // Shapes apply one after another, each starting from the last result, so their order
        // matters: from 0, targets 10 and 20 at weight 50 give 5, then 12.5. Weights beyond the
        // mesh's shapes are ignored.
        for (size_t s = 0; s < shapes.size() && s < blendShapeWeights_.size(); ++s) {
            float w = Mathf::Clamp01(blendShapeWeights_[s] / 100.0f);
            if (w <= 0) continue;
            for (const auto& t : shapes[s].targets) {
                if (t.part != static_cast<int>(i)) continue;
                if (t.position) pos = Vector3::LerpUnclamped(pos, *t.position, w);
                if (t.scale) scale = Vector3::LerpUnclamped(scale, *t.scale, w);
                if (t.rotation) rot = Quaternion::Slerp(rot, *t.rotation, w);
            }
        }
        DrawCollector::Item item;
        item.instance.model = world * Matrix4x4::TRS(pos, rot, scale);
        // Taken after the blend shapes have moved the part, so culling and detail follow the pose
        // drawn.
        const WorldSphere sphere = SphereOf(item.instance.model, part.geometry->bounds());
        if (!view.SphereInView(sphere.center, sphere.radius)) continue;
        MeshGeometry* geometry = part.geometry.get();
        if (!part.coarse.empty()) {
            // 0 means full geometry and n means coarse[n - 1]. The cap keeps the index in range:
            // detail 3 with two coarse versions uses coarse[1].
            const int detail = std::min(Mesh::DetailForScreenRadius(ScreenRadius(view, sphere)),
                                        static_cast<int>(part.coarse.size()));
            if (detail > 0) geometry = part.coarse[static_cast<size_t>(detail - 1)].get();
        }
        item.mesh = geometry->DeviceHandle(frame.device());
        item.state = base;
        // A part with its own colour replaces both texture and material colour, but alphas
        // multiply, so fading the material still fades the part: 0.5 * 0.5 gives 0.25.
        item.state.texture = part.color ? 0 : texHandle;
        item.instance.color =
            part.color ? Color(part.color->r, part.color->g, part.color->b, part.color->a * color.a) : color;
        item.instance.emission = emission;
        item.instance.texST = Vector4(ts.x, ts.y, to.x, to.y);
        items.push_back(item);
    }
}

void MeshRenderer::Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) {
    Material* material = EffectiveMaterial();
    if (material->transparent()) {
        // Sorting is by the object's position, so the parts of one renderer keep their mesh order
        // among themselves.
        out.transparent.push_back({(transform()->position() - view.position).Magnitude(), this});
        return;
    }
    Emit(frame, view, *material, out.opaque);
}

void MeshRenderer::DrawTransparent(RenderFrame& frame, const CameraView& view) {
    std::vector<DrawCollector::Item> items;
    Emit(frame, view, *EffectiveMaterial(), items);
    // Drawn one instance at a time to keep the order; the local list keeps these items out of the
    // opaque batch.
    for (const auto& it : items) frame.device().DrawMeshInstances(it.mesh, it.state, &it.instance, 1);
}

}  // namespace engine
