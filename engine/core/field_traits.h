/*
 * Selects a loader and a copier at compile time through specialisations of FieldTraits, with
 * registered records as the fallback. Containers call the traits of their element type, extending
 * the JSON path as they descend, so an error deep in a nested list names the exact element. Load
 * reports its own failure to the LoadContext before returning false, so callers need only pass the
 * result on. References are the exception: their Load hands the work to ResolveObject with a
 * callback that fills the field. Copy passes the same Remap down through containers and records
 * until it reaches the references.
 */
#pragma once
// How a field of a given C++ type is read from scene data and copied when an object is
// instantiated. Plain values are copied; references into the copied hierarchy are re-pointed at
// the copy (through Remap), references outside it are kept.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// Maps an object of the source hierarchy to its copy; other objects map to themselves.
using Remap = std::function<Object*(Object*)>;

// What a field loader needs from the loader: errors with their JSON path, and deferred
// resolution of object references ({"ref": "path", "component": "Type"}) and assets
// ({"asset": "resource/path"}), which are resolved once the whole file is built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual void Error(const std::string& path, const std::string& message) = 0;
    // assign receives the resolved object (or nullptr for JSON null) and returns false when it
    // has the wrong type; expected names the type for the error message.
    virtual void ResolveObject(const Json& value, const std::string& path, const std::string& expected,
                               std::function<bool(Object*)> assign) = 0;
};

// Compile-time test for Ref types. The element alias exists only in the matching specialisation,
// so check value before using it.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using element = T;
};

// Declared without a body so that the fallback below can name it; the definition must be visible
// wherever a record's Load or Copy is instantiated.
template <typename T>
struct RecordTraits;  // type_registry.h

// The unused second parameter gives the enable_if specialisations below a place to test for whole
// families of types, such as integers or enums. A type that matches none of them compiles only if
// RecordTraits supports it.
template <typename T, typename Enable = void>
struct FieldTraits {
    // Anything not matched below is a registered plain record.
    static const char* Name() { return "record"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_object()) {
            ctx.Error(path, "expected an object, found " + JsonTypeName(v));
            return false;
        }
        return RecordTraits<T>::Load(out, v, ctx, path);
    }
    static void Copy(T& dst, const T& src, const Remap& remap) { RecordTraits<T>::Copy(dst, src, remap); }
};

// Expands to a Copy that assigns and ignores the Remap. It relies on T being in scope, which is
// why the full specialisations declare a T alias. Use it only for types that hold no object
// references, since a reference copied this way would still point into the source hierarchy.
#define TB_PLAIN_COPY                                      \
    static void Copy(T& dst, const T& src, const Remap&) { \
        dst = src;                                         \
    }

template <>
struct FieldTraits<bool> {
    using T = bool;
    static const char* Name() { return "bool"; }
    static bool Load(bool& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_boolean()) {
            out = v.get<bool>();
            return true;
        }
        // The integers 0 and 1 are accepted as well as true and false. A 2 fails the range test
        // and a 1.0 fails is_number_integer, so both end in the error below.
        int n = -1;
        std::string problem;
        if (v.is_number_integer() && JsonToNumber(v, n, problem) && (n == 0 || n == 1)) {
            out = n == 1;
            return true;
        }
        ctx.Error(path, "expected a bool, found " + JsonTypeName(v));
        return false;
    }
    TB_PLAIN_COPY
};

// Covers the integral types except bool, which is integral too but has its own rules above.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return "int"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        std::string problem;
        if (JsonToNumber(v, out, problem)) return true;
        ctx.Error(path, problem);
        return false;
    }
    TB_PLAIN_COPY
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return "float"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        std::string problem;
        if (JsonToNumber(v, out, problem)) return true;
        ctx.Error(path, problem);
        return false;
    }
    TB_PLAIN_COPY
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Stops the build for an enum without a declared range, because ToEnum needs one to check the
    // number.
    static_assert(RangedEnum<T>, "declare the enum's values with TB_ENUM_RANGE beside it");
    static const char* Name() { return "enum"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_number()) {
            ctx.Error(path, "expected an enum number, found " + JsonTypeName(v));
            return false;
        }
        // The number is read as a long long first, so a value too big for the enum's underlying
        // type reaches ToEnum's check unnarrowed. If reading fails, ToEnum is not called and
        // problem keeps the reader's message.
        long long n = 0;
        std::string problem;
        if (JsonToNumber(v, n, problem) && ToEnum(n, out, problem)) return true;
        ctx.Error(path, problem);
        return false;
    }
    TB_PLAIN_COPY
};

template <>
struct FieldTraits<std::string> {
    using T = std::string;
    static const char* Name() { return "string"; }
    static bool Load(std::string& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        ctx.Error(path, "expected a string, found " + JsonTypeName(v));
        return false;
    }
    TB_PLAIN_COPY
};

// Reads n numbers into n consecutive floats starting at out, so callers pass the address of a
// type's first member. names must hold n entries in the same order as the members, since an index
// into names is also the index into out.
bool LoadFloats(float* out, int n, const Json& v, LoadContext& ctx, const std::string& path,
                const char* const* names);

template <>
struct FieldTraits<Vector2> {
    using T = Vector2;
    static const char* Name() { return "Vector2"; }
    static bool Load(Vector2& out, const Json& v, LoadContext& ctx, const std::string& path) {
        static const char* const names[] = {"x", "y"};
        return LoadFloats(&out.x, 2, v, ctx, path, names);
    }
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Vector3> {
    using T = Vector3;
    static const char* Name() { return "Vector3"; }
    static bool Load(Vector3& out, const Json& v, LoadContext& ctx, const std::string& path) {
        static const char* const names[] = {"x", "y", "z"};
        return LoadFloats(&out.x, 3, v, ctx, path, names);
    }
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Vector4> {
    using T = Vector4;
    static const char* Name() { return "Vector4"; }
    static bool Load(Vector4& out, const Json& v, LoadContext& ctx, const std::string& path) {
        static const char* const names[] = {"x", "y", "z", "w"};
        return LoadFloats(&out.x, 4, v, ctx, path, names);
    }
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Color> {
    using T = Color;
    static const char* Name() { return "Color"; }
    // [r, g, b], [r, g, b, a], {"r":..} or "#RRGGBB[AA]".
    static bool Load(Color& out, const Json& v, LoadContext& ctx, const std::string& path);
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Quaternion> {
    using T = Quaternion;
    static const char* Name() { return "Quaternion"; }
    // Euler degrees [x, y, z] or a quaternion {"x","y","z","w"}.
    static bool Load(Quaternion& out, const Json& v, LoadContext& ctx, const std::string& path);
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Bounds> {
    using T = Bounds;
    static const char* Name() { return "Bounds"; }
    static bool Load(Bounds& out, const Json& v, LoadContext& ctx, const std::string& path);
    TB_PLAIN_COPY
};
template <>
struct FieldTraits<Rect> {
    using T = Rect;
    static const char* Name() { return "Rect"; }
    static bool Load(Rect& out, const Json& v, LoadContext& ctx, const std::string& path) {
        // These names follow the order of the members in memory, starting at x.
        static const char* const names[] = {"x", "y", "width", "height"};
        return LoadFloats(&out.x, 4, v, ctx, path, names);
    }
    TB_PLAIN_COPY
};

template <typename E>
struct FieldTraits<Ref<E>> {
    using T = Ref<E>;
    static const char* Name() { return "reference"; }
    static bool Load(Ref<E>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        // The callback keeps this raw address and may run after Load has returned, so the field
        // must neither move nor be destroyed before the reference is resolved.
        Ref<E>* target = &out;
        ctx.ResolveObject(v, path, typeid(E).name(), [target](Object* o) {
            if (!o) {
                target->reset();
                return true;
            }
            // An object of another type makes the callback return false and leaves the field
            // alone, so ResolveObject can report the mismatch using the expected name.
            E* p = dynamic_cast<E*>(o);
            if (!p) return false;
            *target = Ref<E>(p);
            return true;
        });
        // True means only that the request was passed on; a bad path or a wrong type is not
        // reflected in this result.
        return true;
    }
    static void Copy(Ref<E>& dst, const Ref<E>& src, const Remap& remap) {
        if (!src) {
            dst = src;
            return;
        }
        // An object outside the copied hierarchy maps to itself, so dst then ends up referring to
        // the same object as src.
        Object* mapped = remap(src.get());
        E* p = dynamic_cast<E*>(mapped);
        // If remap gives null or an object that is not an E, the original reference is kept
        // instead of being cleared.
        dst = p ? Ref<E>(p) : src;
    }
};

template <typename E>
struct FieldTraits<std::vector<E>> {
    using T = std::vector<E>;
    static const char* Name() { return "list"; }
    static bool Load(std::vector<E>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_array()) {
            ctx.Error(path, "expected a list, found " + JsonTypeName(v));
            return false;
        }
        // Clearing before the resize makes every element start from its default value, so an
        // object element with missing keys takes nothing from the list's earlier content.
        out.clear();
        out.resize(v.size());
        // Loading goes on after a bad element, so one pass reports all of them. Load stands to the
        // left of && for that reason: with ok first, the first failure would skip the remaining
        // elements.
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            // Elements are referenced by index; the vector is not resized after this point.
            ok = FieldTraits<E>::Load(out[i], v[i], ctx, path + "[" + std::to_string(i) + "]") && ok;
        }
        return ok;
    }
    // Elements are copied one at a time rather than by assigning the vector, so references inside
    // them go through remap.
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const Remap& remap) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<E>::Copy(dst[i], src[i], remap);
    }
};

template <typename E, size_t N>
struct FieldTraits<std::array<E, N>> {
    using T = std::array<E, N>;
    static const char* Name() { return "array"; }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        // A shorter list is accepted: two values for an array of four set elements 0 and 1, and
        // the others keep what they held. A longer list is refused before anything is written.
        if (!v.is_array() || v.size() > N) {
            ctx.Error(path, "expected a list of at most " + std::to_string(N) + " values");
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i)
            ok = FieldTraits<E>::Load(out[i], v[i], ctx, path + "[" + std::to_string(i) + "]") && ok;
        return ok;
    }
    static void Copy(T& dst, const T& src, const Remap& remap) {
        for (size_t i = 0; i < N; ++i) FieldTraits<E>::Copy(dst[i], src[i], remap);
    }
};

// An optional value: JSON null (or a missing field) is "no value" (a label's null text).
template <typename E>
struct FieldTraits<std::optional<E>> {
    using T = std::optional<E>;
    // Reports the inner type's name, so an optional string is still called "string".
    static const char* Name() { return FieldTraits<E>::Name(); }
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        // The value is read into a temporary, so a failed load leaves out as it was.
        E value{};
        if (!FieldTraits<E>::Load(value, v, ctx, path)) return false;
        out = std::move(value);
        return true;
    }
    static void Copy(T& dst, const T& src, const Remap& remap) {
        if (!src) {
            dst.reset();
            return;
        }
        // The inner Copy needs an existing object to write into, so an empty destination is given
        // a default value first.
        if (!dst) dst.emplace();
        FieldTraits<E>::Copy(*dst, *src, remap);
    }
};

#undef TB_PLAIN_COPY

}  // namespace engine
