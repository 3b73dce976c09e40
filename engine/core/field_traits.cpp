/*
 * Converts JSON values into the engine's float-based types, reporting each failure to the
 * LoadContext with the JSON path where it arose. The colour, rotation and bounds loaders choose a
 * form by the value's JSON type and length, and numeric forms end in LoadFloats, which writes
 * straight into the target's members. Because numbers are stored as they are read, a false return
 * can leave the target partly written.
 */
#include "engine/core/field_traits.h"

#include <cstdlib>

namespace engine {

bool LoadFloats(float* out, int n, const Json& v, LoadContext& ctx, const std::string& path,
                const char* const* names) {
    if (v.is_array()) {
        if (static_cast<int>(v.size()) != n) {
            ctx.Error(path, "expected " + std::to_string(n) + " numbers, found " + std::to_string(v.size()));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            std::string problem;
            if (!JsonToNumber(v[static_cast<size_t>(i)], out[i], problem)) {
                ctx.Error(path + "[" + std::to_string(i) + "]", problem);
                return false;
            }
        }
        return true;
    }
    // The object form may name just some components; those left out keep what out already held.
    // Loading {"y": 2} over (1, 1, 1) finds index 1 and gives (1, 2, 1), and an empty object
    // changes nothing.
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            int idx = -1;
            for (int i = 0; i < n; ++i)
                if (it.key() == names[i]) idx = i;
            if (idx < 0) {
                ctx.Error(path + "." + it.key(), "unknown component");
                return false;
            }
            std::string problem;
            if (!JsonToNumber(it.value(), out[idx], problem)) {
                ctx.Error(path + "." + it.key(), problem);
                return false;
            }
        }
        return true;
    }
    ctx.Error(path, "expected a list of " + std::to_string(n) + " numbers, found " + JsonTypeName(v));
    return false;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FieldTraits<Color>::Load(Color& out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) {
            ctx.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        float ch[4] = {0, 0, 0, 1};
        // Two digits make one channel: "#FF8000" gives 255, 128 and 0, stored as 1.0, about 0.502
        // and 0.0. With six digits the loop stops after three channels, so alpha keeps its initial
        // 1.
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
            if (hi < 0 || lo < 0) {
                ctx.Error(path, "bad hex digit in colour");
                return false;
            }
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    // Three numbers mean an opaque colour, so alpha is set here and LoadFloats fills the other
    // three members.
    if (v.is_array() && v.size() == 3) {
        static const char* const names[] = {"r", "g", "b"};
        out.a = 1;
        return LoadFloats(&out.r, 3, v, ctx, path, names);
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    return LoadFloats(&out.r, 4, v, ctx, path, names);
}

bool FieldTraits<Quaternion>::Load(Quaternion& out, const Json& v, LoadContext& ctx,
                                   const std::string& path) {
    // Length decides the meaning: three numbers are angles, while four numbers or an object are
    // raw quaternion components.
    if (v.is_array() && v.size() == 3) {
        Vector3 e;
        static const char* const names[] = {"x", "y", "z"};
        if (!LoadFloats(&e.x, 3, v, ctx, path, names)) return false;
        out = Quaternion::Euler(e);
        return true;
    }
    static const char* const names[] = {"x", "y", "z", "w"};
    if (!LoadFloats(&out.x, 4, v, ctx, path, names)) return false;
    out = out.Normalized();
    return true;
}

bool FieldTraits<Bounds>::Load(Bounds& out, const Json& v, LoadContext& ctx, const std::string& path) {
    // Both keys are checked first because the const operator[] used below requires the key to
    // exist.
    if (!v.is_object() || !v.contains("center") || !v.contains("size")) {
        ctx.Error(path, "expected {\"center\": [x,y,z], \"size\": [x,y,z]}");
        return false;
    }
    Vector3 c, s;
    if (!FieldTraits<Vector3>::Load(c, v["center"], ctx, path + ".center")) return false;
    if (!FieldTraits<Vector3>::Load(s, v["size"], ctx, path + ".size")) return false;
    out = Bounds(c, s);
    return true;
}

}  // namespace engine
