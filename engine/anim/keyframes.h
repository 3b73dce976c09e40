#pragma once
// Keyframe curves of the animator and the skeleton: [time, value] keys, linear between keys and
// held before the first and after the last. Values have 1 to 3 components.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/math.h"

namespace engine {

struct Keyframe {
    float time = 0;
    Vector3 value;
};

struct Curve {
    std::vector<Keyframe> keys;
    bool empty() const { return keys.empty(); }
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    Vector3 Sample(float t) const;
};

// Reads [[t, v], ...] where v is a number or a list of 1..dims numbers. A number fills every
// component when broadcast is set (uniform scale), else only x. Times must not go down.
bool ReadCurve(const Json& v, LoadContext& ctx, const std::string& path, int dims, bool broadcast,
               Curve& out);

// Small readers for the anim area's JSON files: every error names its JSON path.
namespace animjson {
// An object whose keys are all in `allowed`; false (with errors) otherwise.
bool Object(const Json& v, LoadContext& ctx, const std::string& path,
            std::initializer_list<const char*> allowed);
bool String(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, std::string& out,
            bool required);
bool Number(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, float& out);
bool Bool(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, bool& out);

// Collects "<path>: <message>" errors of a file read outside the resources (no references).
class CollectingContext : public LoadContext {
public:
    void Error(const std::string& path, const std::string& message) override {
        errors.push_back(path + ": " + message);
    }
    void ResolveObject(const Json&, const std::string& path, const std::string&,
                       std::function<bool(engine::Object*)>) override {
        Error(path, "references do not belong here");
    }
    std::vector<std::string> errors;
};
}  // namespace animjson

}  // namespace engine
