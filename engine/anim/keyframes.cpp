/*
 * Evaluates keyframe curves and reads them, along with single values, from parsed JSON. ReadCurve
 * builds keys whose times never go down, and Curve::Sample relies on that order for its binary
 * search. The readers report a problem to the LoadContext with its JSON path and return false;
 * ReadCurve and animjson::Object carry on past a bad entry, so one load can show several mistakes.
 * An absent optional value is no error and leaves the caller's default in place.
 */
#include "engine/anim/keyframes.h"

#include <algorithm>

#include "engine/assets/json_file.h"
#include "engine/core/log.h"

namespace engine {

Vector3 Curve::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two checks above leave t strictly between the first
    // and last times, so a previous key exists and next is not the end. Keys sharing a time make a
    // step: with keys at 0, 0.2 (A), 0.2 (B) and 0.4, t = 0.2 gives B, while a slightly smaller t
    // is still blending towards A.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return Vector3::LerpUnclamped(prev->value, next->value, f);
}

bool ReadCurve(const Json& v, LoadContext& ctx, const std::string& path, int dims, bool broadcast,
               Curve& out) {
    out.keys.clear();
    if (!v.is_array() || v.empty()) {
        ctx.Error(path, "expected a list of keys [[time, value], ...], found " +
                            (v.is_array() ? std::string("an empty list") : JsonTypeName(v)));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = JsonIndexPath(path, i);
        const Json& k = v[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.Error(at, "expected a key [time, value]");
            ok = false;
            continue;
        }
        Keyframe key;
        std::string problem;
        if (!JsonToNumber(k[0], key.time, problem)) {
            ctx.Error(JsonIndexPath(at, 0), problem);
            ok = false;
            continue;
        }
        // Compares with the last key kept, so a key skipped for an error plays no part. Equal
        // times pass.
        if (key.time < 0 || (!out.keys.empty() && key.time < out.keys.back().time)) {
            ctx.Error(JsonIndexPath(at, 0),
                      key.time < 0 ? "a key time cannot be negative" : "key times must not go down");
            ok = false;
            continue;
        }
        const Json& value = k[1];
        // Components are written by index from x, so dims must not exceed the three floats of a
        // Vector3.
        float* c = &key.value.x;
        // With dims 3 and broadcast, 2 gives (2, 2, 2) and [2, 3] gives (2, 3, 1). Without
        // broadcast, 2 sets x alone and the other components keep their defaults.
        if (value.is_number()) {
            float x = 0;
            if (!JsonToNumber(value, x, problem)) {
                ctx.Error(JsonIndexPath(at, 1), problem);
                ok = false;
                continue;
            }
            for (int d = 0; d < (broadcast ? dims : 1); ++d) c[d] = x;
        } else if (value.is_array() && !value.empty() && static_cast<int>(value.size()) <= dims) {
            for (size_t d = 0; d < value.size(); ++d) {
                if (!JsonToNumber(value[d], c[d], problem)) {
                    ctx.Error(JsonIndexPath(JsonIndexPath(at, 1), d), problem);
                    ok = false;
                    // Leaves only the component loop: the key is still added and its time still
                    // limits the next one, but the result is false.
                    break;
                }
            }
            // A scale given as [x, y] keeps z at 1.
            if (broadcast)
                for (size_t d = value.size(); d < static_cast<size_t>(dims); ++d) c[d] = 1.0f;
        } else {
            ctx.Error(JsonIndexPath(at, 1), Str("expected a number or a list of up to ", dims,
                                                " numbers, found ", JsonTypeName(value)));
            ok = false;
            continue;
        }
        out.keys.push_back(key);
    }
    return ok;
}

namespace animjson {

bool Object(const Json& v, LoadContext& ctx, const std::string& path,
            std::initializer_list<const char*> allowed) {
    if (!v.is_object()) {
        ctx.Error(path, "expected an object, found " + JsonTypeName(v));
        return false;
    }
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!known) {
            ctx.Error(JsonKeyPath(path, it.key()), "unknown key");
            ok = false;
        }
    }
    return ok;
}

// A required string must be present and not empty. An optional one may be absent, which leaves out
// unchanged, or empty.
bool String(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, std::string& out,
            bool required) {
    if (!obj.contains(key)) {
        if (required) ctx.Error(JsonKeyPath(path, key), "missing");
        return !required;
    }
    const Json& v = obj[key];
    if (!v.is_string() || (required && v.get<std::string>().empty())) {
        ctx.Error(JsonKeyPath(path, key),
                  "expected a non-empty string, found " +
                      (v.is_string() ? std::string("an empty string") : JsonTypeName(v)));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool Number(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, float& out) {
    if (!obj.contains(key)) return true;
    std::string problem;
    if (!JsonToNumber(obj[key], out, problem)) {
        ctx.Error(JsonKeyPath(path, key), problem);
        return false;
    }
    return true;
}

// Accepts JSON true and false only; a number such as 1 or the string "true" is an error.
bool Bool(const Json& obj, const char* key, LoadContext& ctx, const std::string& path, bool& out) {
    if (!obj.contains(key)) return true;
    const Json& v = obj[key];
    if (!v.is_boolean()) {
        ctx.Error(JsonKeyPath(path, key), "expected true or false, found " + JsonTypeName(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

}  // namespace animjson

}  // namespace engine
