#pragma once
// The project's named layers, tags, layer collision matrix and physics defaults, read from
// assets/settings/project.json, and LayerMask for code that selects layers by name.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/layer.h"
#include "engine/core/math.h"

namespace engine {

constexpr int kLayerCount = Layer::kCount;
// The interface layer: colliders on it never meet the gameplay world (the shipped matrix says so).
constexpr int kUILayer = 5;

struct ProjectSettings {
    // Index = layer number; unnamed layers are empty.
    std::array<std::string, kLayerCount> layers;
    std::vector<std::string> tags;
    // Bit j of collisionMask[i] is set when layers i and j collide (kept symmetric).
    std::array<uint32_t, kLayerCount> collisionMask{};
    Vector3 gravity{0, -50, 0};
    Vector2 gravity2D{0, -50};

    // The same values as the shipped project.json.
    static ProjectSettings Defaults();
    // {"layers": [32 names], "tags": [...], "physics": {"gravity": [x,y,z], "gravity2D": [x,y],
    //  "ignoreCollisions": [["A", "B"], ["UI", "*"], ...]}}. Missing keys keep the defaults.
    // On failure `error` says what is wrong and `out` is unchanged.
    static bool Parse(std::string_view json, ProjectSettings& out, std::string& error);
    static bool LoadFile(const std::string& path, ProjectSettings& out, std::string& error);

    // The settings in use: <asset folder>/settings/project.json, read on first use; the built-in
    // defaults (with an error logged) when the file is missing or bad.
    static const ProjectSettings& Current();
    // Replaces the settings in use (tools and tests); Reload reads the file again.
    static void SetCurrent(const ProjectSettings& settings);
    static void Reload();
    // Bumped whenever the settings in use change (the physics worlds refilter their pairs).
    static uint32_t Revision();

    int NameToLayer(std::string_view name) const;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool HasTag(std::string_view tag) const;
};

// A set of layers as bits. Converts to and from int, so masks pass wherever an int mask goes.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names that are not layers are skipped (and logged).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

// Scene files write a mask as a number or as a list of layer names.
template <>
struct FieldTraits<LayerMask> {
    static const char* Name() { return "LayerMask"; }
    static bool Load(LayerMask& out, const Json& v, LoadContext& ctx, const std::string& path);
    static void Copy(LayerMask& dst, const LayerMask& src, const Remap&) { dst = src; }
};

}  // namespace engine
