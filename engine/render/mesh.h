#pragma once
// Meshes: one or more parts, each a piece of geometry with a local pose and, optionally, a colour
// of its own (parts without one take the renderer's material colour). The primitives (cube,
// sphere, capsule, cylinder, plane, quad; Unity's sizes) are one-part meshes. Models are files
// "<name>.model.json" (Resources::Load<Mesh>("models/Duck")):
//
//   {"parts": [{"name": "Body", "primitive": "Sphere", "position": [0, 0.5, 0],
//               "rotation": [0, 0, 0], "scale": [0.8, 0.7, 1]},
//              {"name": "LidL", "primitive": "Sphere", "color": "#E8C040", ...}],
//    "blendShapes": [{"name": "Blink", "parts": {"LidL": {"position": [...], "scale": [...]}}}]}
//
// A blend shape moves its parts from their pose towards the given one as its weight goes from
// 0 to 100 (an eyelid closing). A model file that cannot be read gives a magenta cube and a log
// line naming it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_traits.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Vertex data on the CPU and its copy on the device.
class MeshGeometry {
public:
    explicit MeshGeometry(MeshData data);
    ~MeshGeometry();
    MeshGeometry(const MeshGeometry&) = delete;
    MeshGeometry& operator=(const MeshGeometry&) = delete;
    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }
    uint32_t DeviceHandle(RenderDevice& device);

private:
    MeshData data_;
    Bounds bounds_;
    uint32_t handle_ = 0;
    uint32_t serial_ = 0;
};

struct MeshPart {
    std::string name;
    std::shared_ptr<MeshGeometry> geometry;
    // For round primitives: coarser versions (index 0 the finest of them) drawn when the part is
    // small on screen; empty for other parts.
    std::vector<std::shared_ptr<MeshGeometry>> coarse;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    std::optional<Color> color;
    Matrix4x4 Pose() const { return Matrix4x4::TRS(position, rotation, scale); }
};

struct BlendShapeTarget {
    int part = -1;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeTarget> targets;
};

class Mesh : public Asset {
public:
    Mesh() = default;
    // A one-part mesh of this geometry.
    explicit Mesh(std::shared_ptr<MeshGeometry> geometry, std::string name = {});

    const std::vector<MeshPart>& parts() const { return parts_; }
    std::vector<MeshPart>& mutableParts() { return parts_; }
    const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
    std::vector<BlendShape>& mutableBlendShapes() { return blendShapes_; }
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    std::string GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(const std::string& name) const;  // -1 when none
    int FindPart(const std::string& name) const;            // -1 when none
    // Local bounds of all parts at rest.
    Bounds bounds() const;
    bool isPlaceholder() const { return placeholder_; }

    // The shared primitive meshes ("Cube", "Sphere", ...).
    static Mesh* Primitive(PrimitiveType type);
    static bool PrimitiveFromName(const std::string& name, PrimitiveType& out);
    // detail 0 is the full shape; each level up has fewer segments, for parts that cover fewer
    // pixels (flat primitives are the same at every level).
    static constexpr int kDetailLevels = 4;
    static MeshData BuildPrimitive(PrimitiveType type, int detail = 0);
    static std::shared_ptr<MeshGeometry> PrimitiveGeometry(PrimitiveType type, int detail = 0);
    // The detail level for a round part of this radius on screen (pixels): the coarsest whose
    // outline stays within about a pixel of the true one.
    static int DetailForScreenRadius(float pixels);
    // A part of this primitive type (geometry and its coarser versions).
    static MeshPart PrimitivePart(PrimitiveType type, std::string name = {});

    // Reads a model file; a magenta cube (logged with label) when it cannot.
    static std::unique_ptr<Mesh> LoadModelFile(const std::string& file, const std::string& label);
    // The same from JSON already parsed; errors are appended "<label>: <path>: <message>".
    static std::unique_ptr<Mesh> BuildModel(const Json& doc, const std::string& label,
                                            std::vector<std::string>& errors);
    static std::unique_ptr<Mesh> Placeholder();

private:
    std::vector<MeshPart> parts_;
    std::vector<BlendShape> blendShapes_;
    bool placeholder_ = false;
};

}  // namespace engine
