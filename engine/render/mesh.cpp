/*
 * Generates triangle geometry for six simple shapes, assembles it into meshes of posed parts, and
 * reads such meshes from JSON model files. A shape is written by the Add helpers into a Builder,
 * wrapped in a MeshGeometry and cached by type and detail level, so parts of the same shape share
 * one geometry. The vertex data stays on the CPU and is uploaded when DeviceHandle is first asked
 * for a device. Loading runs from LoadModelFile through BuildModel, which gathers error messages;
 * a single message is enough to swap the model for the placeholder cube.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The comma expression runs the registration while statics are initialised and then yields true,
// so the constant exists only to trigger the call.
const bool kModelLoader = (Resources::RegisterLoader("Mesh", {".model.json"},
                                                     [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                                         return Mesh::LoadModelFile(r.file, r.label);
                                                     }),
                           true);

// Vertices go in first through Add, whose returned index is what Tri and Quad expect. Corners are
// shared only where the caller passes the same index again.
struct Builder {
    MeshData d;
    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        d.vertices.push_back(MeshVertex{p, n, uv});
        return static_cast<uint32_t>(d.vertices.size() - 1);
    }
    // Front faces wind clockwise (left-handed, seen from outside): the winding is taken from the
    // vertex normals, so the shape code need not care.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = d.vertices[a];
        const auto& vb = d.vertices[b];
        const auto& vc = d.vertices[c];
        // Only the sign of the dot product matters, so neither vector is normalised. For the Quad
        // primitive the corners (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5) give a cross product of (0,
        // 0, 1) against a normal sum of (0, 0, -3); the dot is -3, so b and c are swapped and the
        // indices become 0, 2, 1.
        Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        Vector3 n = va.normal + vb.normal + vc.normal;
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        d.indices.insert(d.indices.end(), {a, b, c});
    }
    // The corners must follow the outline in order, either way round, because both triangles share
    // the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
        Tri(a, b, c);
        Tri(a, c, e);
    }
};

constexpr float kPi = Mathf::PI;

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces could
// carry only one normal and the edges would shade as if rounded.
void AddBox(Builder& b, Vector3 size) {
    Vector3 h = size * 0.5f;
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Scaling the unit axes by the half size gives the face centre and its two half edges. For
        // size 1 the first face has c = (0, 0, -0.5), u = (0.5, 0, 0) and v = (0, 0.5, 0), so i0
        // lies at (-0.5, -0.5, -0.5).
        Vector3 c = Vector3::Scale(f.n, h);
        Vector3 u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
        uint32_t i0 = b.Add(c - u - v, f.n, {0, 0});
        uint32_t i1 = b.Add(c + u - v, f.n, {1, 0});
        uint32_t i2 = b.Add(c + u + v, f.n, {1, 1});
        uint32_t i3 = b.Add(c - u + v, f.n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// A sphere-like surface of revolution about y: rings from the bottom pole to the top pole; the
// capsule's two halves are pushed apart by halfCylinder.
void AddRevolved(Builder& b, float radius, float halfCylinder, int segments, int rings) {
    // Holds vertex indices, one row per ring from the bottom up. Each row has segments + 1
    // entries: the last repeats the position of the first but has u = 1, so the texture does not
    // run backwards across the seam.
    std::vector<std::vector<uint32_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings;  // 0 bottom .. 1 top
        float phi = -kPi / 2 + t * kPi;
        float y = std::sin(phi), ring = std::cos(phi);
        // The middle ring belongs to the lower half. With 10 rings, rows 0 to 5 move down and rows
        // 6 to 10 move up; row 5 is the equator, which is copied to the upper half below.
        float offset = halfCylinder > 0 ? (r <= rings / 2 ? -halfCylinder : halfCylinder) : 0;
        std::vector<uint32_t> row;
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * s / segments;
            Vector3 n{ring * std::cos(theta), y, ring * std::sin(theta)};
            Vector3 p{n.x * radius, n.y * radius + offset, n.z * radius};
            // Maps height to v over the whole shape. The capsule primitive has radius 0.5 and
            // halfCylinder 0.5, so the total is 2, the poles get v = 0 and 1, and the two equator
            // rows get 0.25 and 0.75.
            float totalHeight = 2 * (radius + halfCylinder);
            row.push_back(
                b.Add(p, n, {static_cast<float>(s) / segments, (p.y + totalHeight / 2) / totalHeight}));
        }
        grid.push_back(std::move(row));
        // The capsule repeats its equator ring so that the straight part gets its own quads.
        if (halfCylinder > 0 && rings % 2 == 0 && r == rings / 2) {
            std::vector<uint32_t> dup;
            for (int s = 0; s <= segments; ++s) {
                // Taken by value because Add appends to the same vector, and a reference into it
                // could dangle once the vector grows.
                MeshVertex v = b.d.vertices[grid.back()[static_cast<size_t>(s)]];
                // The row was already lowered by halfCylinder, so twice that amount brings it to
                // the upper end of the straight part.
                v.position.y += 2 * halfCylinder;
                float totalHeight = 2 * (radius + halfCylinder);
                dup.push_back(
                    b.Add(v.position, v.normal, {v.uv.x, (v.position.y + totalHeight / 2) / totalHeight}));
            }
            grid.push_back(std::move(dup));
        }
    }
    // Joins each row to the one above it. Both counts are unsigned, hence r + 1 on the left rather
    // than a subtraction from the size.
    for (size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = grid[r][static_cast<size_t>(s)], c = grid[r][static_cast<size_t>(s + 1)];
            uint32_t e = grid[r + 1][static_cast<size_t>(s + 1)], f = grid[r + 1][static_cast<size_t>(s)];
            Vector3 pa = b.d.vertices[a].position, pc = b.d.vertices[c].position,
                    pe = b.d.vertices[e].position;
            // At a pole a whole row falls onto one point, so one triangle of each quad has no
            // area: a and c meet at the bottom, e and f at the top. The cosine at a pole is not
            // exactly zero in float, so the edge is compared with a small squared length (1e-5
            // units) instead of with zero.
            if ((pc - pa).SqrMagnitude() > 1e-10f) b.Tri(a, c, e);
            if ((pe - b.d.vertices[f].position).SqrMagnitude() > 1e-10f) b.Tri(a, e, f);
        }
}

// The caps and the side have separate rim vertices at the same positions, since the normal turns
// from vertical to radial at the edge. With 16 segments that makes 70 vertices and 64 triangles.
void AddCylinder(Builder& b, float radius, float halfHeight, int segments) {
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? halfHeight : -halfHeight;
        Vector3 n{0, cap ? 1.0f : -1.0f, 0};
        uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            float cx = std::cos(th), sz = std::sin(th);
            rim.push_back(b.Add({cx * radius, y, sz * radius}, n, {0.5f + cx * 0.5f, 0.5f + sz * 0.5f}));
        }
        // Both caps walk the rim in the same direction although they face opposite ways; Tri turns
        // the triangles of whichever cap comes out reversed.
        for (int s = 0; s < segments; ++s)
            b.Tri(center, rim[static_cast<size_t>(s)], rim[static_cast<size_t>(s + 1)]);
    }
    std::vector<uint32_t> lo, hi;
    for (int s = 0; s <= segments; ++s) {
        float th = 2 * kPi * s / segments;
        Vector3 n{std::cos(th), 0, std::sin(th)};
        float u = static_cast<float>(s) / segments;
        lo.push_back(b.Add({n.x * radius, -halfHeight, n.z * radius}, n, {u, 0}));
        hi.push_back(b.Add({n.x * radius, halfHeight, n.z * radius}, n, {u, 1}));
    }
    for (int s = 0; s < segments; ++s)
        b.Quad(lo[static_cast<size_t>(s)], lo[static_cast<size_t>(s + 1)], hi[static_cast<size_t>(s + 1)],
               hi[static_cast<size_t>(s)]);
}

struct PrimitiveNames {
    const char* name;
    PrimitiveType type;
};
// Serves lookups in both directions: PrimitiveFromName goes from text to type, Primitive from type
// to mesh name. A new shape needs a row here and a case in BuildPrimitive.
const PrimitiveNames kNames[] = {{"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
                                 {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
                                 {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};

// Fills a local vector and assigns out only once all three numbers are read, so a failure leaves
// the caller's value alone. The loop indexes from x, which relies on x, y and z being adjacent
// floats in that order. The text in problem is dropped because callers report their own message.
bool ReadVec3(const Json& v, Vector3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    Vector3 read;
    std::string problem;
    float* c = &read.x;
    for (size_t i = 0; i < 3; ++i)
        if (!JsonToNumber(v[i], c[i], problem)) return false;
    out = read;
    return true;
}

// Colours as "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
bool ReadColor(const Json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Fixes the length before any substr call, so the digit pairs at 1, 3, 5 and 7 exist when
        // they are read. "#E8C040" gives 232, 192 and 64, or about 0.91, 0.75 and 0.25.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        auto hex = [&](size_t at, float& c) {
            char* end = nullptr;
            std::string part = s.substr(at, 2);
            long value = std::strtol(part.c_str(), &end, 16);
            // Both characters have to be consumed: for "4G" the conversion stops at G, end points
            // to it and the colour is refused.
            if (!end || *end) return false;
            c = static_cast<float>(value) / 255.0f;
            return true;
        };
        Color c;
        if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
        if (s.size() == 9 && !hex(7, c.a)) return false;
        out = c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // The preset 1 makes a three-number colour opaque; a fourth number overwrites it.
        float c[4] = {0, 0, 0, 1};
        std::string problem;
        for (size_t i = 0; i < v.size(); ++i)
            if (!JsonToNumber(v[i], c[i], problem)) return false;
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    return false;
}

}  // namespace

// The box grows from the first vertex rather than from zero, so geometry lying away from the
// origin does not get the origin included. Without vertices the bounds keep their default value.
MeshGeometry::MeshGeometry(MeshData data) : data_(std::move(data)) {
    if (!data_.vertices.empty()) {
        Vector3 mn = data_.vertices[0].position, mx = mn;
        for (const auto& v : data_.vertices) {
            mn = Vector3::Min(mn, v.position);
            mx = Vector3::Max(mx, v.position);
        }
        bounds_.SetMinMax(mn, mx);
    }
}

MeshGeometry::~MeshGeometry() {
    // A handle means something only to the device that issued it. If the current device has
    // another serial, the number could belong to an unrelated mesh there, so nothing is destroyed.
    // Geometry that was never uploaded has handle 0 and does not touch the device at all.
    if (handle_ && Graphics::device().serial() == serial_) Graphics::device().DestroyMesh(handle_);
}

uint32_t MeshGeometry::DeviceHandle(RenderDevice& device) {
    // Uploads on first use and again whenever the device differs from the one last used, which is
    // why data_ is kept after the upload. Only one handle is remembered at a time.
    if (!handle_ || serial_ != device.serial()) {
        handle_ = device.CreateMesh(data_);
        serial_ = device.serial();
    }
    return handle_;
}

Mesh::Mesh(std::shared_ptr<MeshGeometry> geometry, std::string name) {
    SetName(std::move(name));
    MeshPart p;
    // The parameter hides the name() method and has just been moved from, so the text is read back
    // through this.
    p.name = this->name();
    p.geometry = std::move(geometry);
    parts_.push_back(std::move(p));
}

// Level 0 goes into geometry and levels 1 to 3 into coarse, so detail level d is found at coarse[d
// - 1]. Flat shapes have no coarser form and leave the list empty.
MeshPart Mesh::PrimitivePart(PrimitiveType type, std::string name) {
    MeshPart p;
    p.name = std::move(name);
    p.geometry = PrimitiveGeometry(type);
    if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder)
        for (int detail = 1; detail < kDetailLevels; ++detail)
            p.coarse.push_back(PrimitiveGeometry(type, detail));
    return p;
}

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return {};
    return blendShapes_[static_cast<size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The first match wins, which matters if two parts carry the same name.
int Mesh::FindPart(const std::string& name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Transforms the eight corners of each part's box instead of its vertices. The result encloses the
// part but can be loose: a sphere of radius 0.5 turned 45 degrees about y reports about 0.71 along
// x. Blend shapes are not taken into account, and a mesh without geometry returns default bounds.
Bounds Mesh::bounds() const {
    Bounds out;
    bool first = true;
    for (const auto& p : parts_) {
        if (!p.geometry) continue;
        const Bounds& g = p.geometry->bounds();
        Matrix4x4 m = p.Pose();
        Vector3 mn = g.min(), mx = g.max();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick minimum or maximum per axis: i = 5 is max x, min y, max
            // z.
            Vector3 c{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
            Vector3 w = m.MultiplyPoint3x4(c);
            // The first corner replaces the default box, which would otherwise pull the default
            // centre into the result.
            if (first) {
                out = Bounds(w, Vector3::zero());
                first = false;
            } else {
                out.Encapsulate(w);
            }
        }
    }
    return out;
}

namespace {
// Segments round the axis and rings from pole to pole (even: the capsule splits at the middle),
// finest first.
constexpr int kSegments[Mesh::kDetailLevels] = {16, 12, 8, 6};
constexpr int kRings[Mesh::kDetailLevels] = {10, 8, 6, 4};
// A circle of n segments and radius r strays r (1 - cos(pi / n)) from the true outline; each
// level is used while that stays under about a pixel.
constexpr float kDetailBelowPixels[Mesh::kDetailLevels] = {1e30f, 31, 14, 8};
}  // namespace

// The thresholds fall from level to level, so the loop can stop at the first one that is not met.
// For 10 pixels, 10 < 31 and 10 < 14 hold but 10 < 8 does not, giving level 2. Entry 0 of the
// table is not read, as level 0 is the starting point.
int Mesh::DetailForScreenRadius(float pixels) {
    int detail = 0;
    while (detail + 1 < kDetailLevels && pixels < kDetailBelowPixels[detail + 1]) ++detail;
    return detail;
}

MeshData Mesh::BuildPrimitive(PrimitiveType type, int detail) {
    Builder b;
    // Out-of-range levels are pulled to the nearest valid one, which keeps the table lookups below
    // in bounds.
    detail = std::clamp(detail, 0, kDetailLevels - 1);
    const int segments = kSegments[detail], rings = kRings[detail];
    switch (type) {
        case PrimitiveType::Cube:
            AddBox(b, {1, 1, 1});
            break;
        case PrimitiveType::Sphere:
            AddRevolved(b, 0.5f, 0, segments, rings);
            break;
        case PrimitiveType::Capsule:
            // Radius 0.5 and half length 0.5 give a total height of 2, the same as the cylinder.
            AddRevolved(b, 0.5f, 0.5f, segments, rings);
            break;
        case PrimitiveType::Cylinder:
            AddCylinder(b, 0.5f, 1.0f, segments);
            break;
        // A 10 by 10 square facing up, made of a single quad and therefore without inner vertices.
        case PrimitiveType::Plane: {
            Vector3 n{0, 1, 0};
            uint32_t a = b.Add({-5, 0, -5}, n, {0, 0}), c = b.Add({5, 0, -5}, n, {1, 0});
            uint32_t e = b.Add({5, 0, 5}, n, {1, 1}), f = b.Add({-5, 0, 5}, n, {0, 1});
            b.Quad(a, c, e, f);
            break;
        }
        case PrimitiveType::Quad: {
            Vector3 n{0, 0, -1};
            uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
            uint32_t e = b.Add({0.5f, 0.5f, 0}, n, {1, 1}), f = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
            b.Quad(a, c, e, f);
            break;
        }
    }
    // A member of a local is not moved implicitly on return, so without std::move both vectors
    // would be copied.
    return std::move(b.d);
}

// The cache holds its own reference to each geometry, so an entry outlives the meshes using it and
// later callers get the same object.
std::shared_ptr<MeshGeometry> Mesh::PrimitiveGeometry(PrimitiveType type, int detail) {
    static std::map<std::pair<PrimitiveType, int>, std::shared_ptr<MeshGeometry>> cache;
    // Clamping before the lookup makes detail 9 and detail 3 share one slot instead of building
    // the same shape twice.
    detail = std::clamp(detail, 0, kDetailLevels - 1);
    auto& slot = cache[{type, detail}];
    if (!slot) slot = std::make_shared<MeshGeometry>(BuildPrimitive(type, detail));
    return slot;
}

// The cache owns the mesh and hands out the same pointer on each call, so callers must not delete
// it, and a change made through it shows up for everyone using that primitive.
Mesh* Mesh::Primitive(PrimitiveType type) {
    static std::map<PrimitiveType, std::unique_ptr<Mesh>> cache;
    auto& slot = cache[type];
    if (!slot) {
        std::string name;
        for (const auto& n : kNames)
            if (n.type == type) name = n.name;
        slot = std::make_unique<Mesh>();
        slot->SetName(name);
        slot->parts_.push_back(PrimitivePart(type, name));
    }
    return slot.get();
}

// The comparison is exact, including case, and out is left unset when no name matches.
bool Mesh::PrimitiveFromName(const std::string& name, PrimitiveType& out) {
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.type;
            return true;
        }
    return false;
}

// A new mesh each time, so painting it magenta leaves the shared Cube mesh as it was; only the
// geometry is common to both.
std::unique_ptr<Mesh> Mesh::Placeholder() {
    auto m = std::make_unique<Mesh>(PrimitiveGeometry(PrimitiveType::Cube), "Placeholder");
    m->parts_[0].color = Color::magenta();
    m->placeholder_ = true;
    return m;
}

// Returns null only when the root or its parts list is unusable. Other mistakes are appended to
// errors and reading goes on, so one pass reports them together. A non-null result can thus be
// incomplete, and callers have to check errors as well.
std::unique_ptr<Mesh> Mesh::BuildModel(const Json& doc, const std::string& label,
                                       std::vector<std::string>& errors) {
    auto err = [&](const std::string& path, const std::string& what) {
        errors.push_back(Str(label, ": ", path, ": ", what));
    };
    if (!doc.is_object()) {
        err("$", "expected a model {\"parts\": [...]}");
        return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "parts" && it.key() != "blendShapes")
            err(JsonKeyPath("$", it.key()), "unknown key of a model");
    // The document is const, so a lookup cannot create a missing key; contains has to be asked
    // first. The same order is kept in the checks below.
    if (!doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty()) {
        err("$.parts", "expected a list of at least one part");
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    const Json& parts = doc["parts"];
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string path = JsonIndexPath("$.parts", i);
        const Json& p = parts[i];
        if (!p.is_object()) {
            err(path, "expected a part object");
            continue;
        }
        PrimitiveType type;
        if (!p.contains("primitive") || !p["primitive"].is_string() ||
            !PrimitiveFromName(p["primitive"].get<std::string>(), type)) {
            err(JsonKeyPath(path, "primitive"),
                "expected one of Cube, Sphere, Capsule, Cylinder, Plane, Quad");
            // The part is left out, so a blend shape that refers to it will add a "no part named"
            // error of its own.
            continue;
        }
        if (p.contains("name") && !p["name"].is_string()) err(JsonKeyPath(path, "name"), "expected a text");
        // A missing or non-text name falls back to the position in the file's list, counted from
        // 0: the third part becomes "Part2".
        MeshPart part =
            PrimitivePart(type, p.contains("name") && p["name"].is_string() ? p["name"].get<std::string>()
                                                                            : Str("Part", i));
        // Walks the keys present instead of asking for the known ones, so that misspelt keys are
        // noticed. A value that cannot be read leaves the part's default in place.
        for (auto it = p.begin(); it != p.end(); ++it) {
            const std::string& k = it.key();
            const std::string kp = JsonKeyPath(path, k);
            if (k == "name" || k == "primitive") continue;
            Vector3 v;
            Color c;
            if (k == "position") {
                if (ReadVec3(it.value(), v))
                    part.position = v;
                else
                    err(kp, "expected [x, y, z]");
            } else if (k == "rotation") {
                if (ReadVec3(it.value(), v))
                    part.rotation = Quaternion::Euler(v);
                else
                    err(kp, "expected Euler angles [x, y, z]");
            } else if (k == "scale") {
                if (ReadVec3(it.value(), v))
                    part.scale = v;
                else
                    err(kp, "expected [x, y, z]");
            } else if (k == "color") {
                if (ReadColor(it.value(), c))
                    part.color = c;
                else
                    err(kp, "expected a colour \"#RRGGBB\" or [r, g, b(, a)]");
            } else {
                err(kp, "unknown key of a part");
            }
        }
        // Checked before the part is added, or it would find itself.
        if (mesh->FindPart(part.name) >= 0)
            err(JsonKeyPath(path, "name"), Str("a second part named '", part.name, "'"));
        mesh->parts_.push_back(std::move(part));
    }
    // Handled after all parts are in place, because targets are resolved from names to indices and
    // the file may list its keys in any order.
    if (doc.contains("blendShapes")) {
        const Json& shapes = doc["blendShapes"];
        if (!shapes.is_array()) {
            err("$.blendShapes", "expected a list");
        } else {
            for (size_t i = 0; i < shapes.size(); ++i) {
                const std::string path = JsonIndexPath("$.blendShapes", i);
                const Json& s = shapes[i];
                if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("parts") ||
                    !s["parts"].is_object()) {
                    err(path, "expected {\"name\": ..., \"parts\": {\"PartName\": {...}}}");
                    continue;
                }
                BlendShape shape;
                shape.name = s["name"].get<std::string>();
                for (auto it = s["parts"].begin(); it != s["parts"].end(); ++it) {
                    const std::string tp = JsonKeyPath(JsonKeyPath(path, "parts"), it.key());
                    BlendShapeTarget t;
                    // Stored as an index into parts_, so reordering or removing parts later
                    // through mutableParts would leave the target pointing at the wrong one.
                    t.part = mesh->FindPart(it.key());
                    if (t.part < 0) {
                        err(tp, Str("no part named '", it.key(), "'"));
                        continue;
                    }
                    if (!it.value().is_object()) {
                        err(tp, "expected {\"position\", \"rotation\", \"scale\"}");
                        continue;
                    }
                    for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                        Vector3 v;
                        // The value is read before the key is looked at, so an unknown key holding
                        // something other than three numbers is reported for its value, not for
                        // its name.
                        if (!ReadVec3(f.value(), v)) {
                            err(JsonKeyPath(tp, f.key()), "expected [x, y, z]");
                            continue;
                        }
                        // Keys that are absent leave their optional empty, which keeps "not given"
                        // distinct from a target of zero.
                        if (f.key() == "position")
                            t.position = v;
                        else if (f.key() == "rotation")
                            t.rotation = Quaternion::Euler(v);
                        else if (f.key() == "scale")
                            t.scale = v;
                        else
                            err(JsonKeyPath(tp, f.key()), "unknown key of a blend shape target");
                    }
                    shape.targets.push_back(t);
                }
                mesh->blendShapes_.push_back(std::move(shape));
            }
        }
    }
    return mesh;
}

// Does not return null: an unreadable file, an unusable document and a document with any error all
// end in the placeholder, even if some parts were read correctly.
std::unique_ptr<Mesh> Mesh::LoadModelFile(const std::string& file, const std::string& label) {
    Json doc;
    std::vector<std::string> errors;
    std::unique_ptr<Mesh> mesh;
    if (ReadJsonFile(file, label, doc)) {
        mesh = BuildModel(doc, label, errors);
        for (const auto& e : errors) Log::Error(e);
    }
    if (!mesh || !errors.empty()) {
        Log::Error(Str(label, ": the model cannot be used; showing a placeholder"));
        return Placeholder();
    }
    return mesh;
}

}  // namespace engine
