/*
 * Supplies the small value types that geometry code passes around by copy, with short operations
 * inline and longer ones defined in the source file. Mathf's scalar helpers sit underneath:
 * interpolation of vectors and colours clamps through it, and the rotation code takes its degree
 * conversions from it. Quaternions rotate Vector3 values, Matrix4x4 combines both into transforms,
 * and Bounds, Rect and Ray are built on the vectors. Equality operators compare components
 * exactly, so computed values that differ by rounding are unequal.
 */
#pragma once
// Vectors, quaternions, colours, matrices and bounds. Left-handed, y up, z forward; Euler
// angles in degrees applied z, then x, then y.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;
    // Expects lo <= hi. NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The inverse of Lerp, clamped to 0 to 1. An empty range returns 0 instead of dividing by
    // zero, and a reversed one works: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below that, so values near
    // zero can still match. Around 1000 it is about 0.001, so 1000 and 1000.0005 count as equal.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    // Wraps t into the range 0 to length. floor rounds downwards, so negative values wrap up as
    // well: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs rounding at the ends; length
    // must not be zero.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // The signed shortest turn in degrees, above -180 and up to 180. From 350 to 10 the difference
    // -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float MoveTowards(float c, float t, float maxDelta) {
        // Returns the target itself once it is within reach, so repeated steps land on it exactly
        // and do not swing around it.
        return std::fabs(t - c) <= maxDelta ? t : c + (t > c ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less become zero, which avoids dividing by a length near zero.
        // Callers can test for zero to detect a missing direction.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

// Points, directions and per-axis scales all use this type. It converts to and from Vector2
// implicitly, so a Vector3 passed where a Vector2 is expected loses its z without a cast.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Places the 2D point on the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Index 0 is x and 1 is y; every other value gives z, with no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root, which is enough for comparing lengths or testing for zero. Compare
    // it with a squared limit.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Has the same 1e-5 cutoff as Vector2. LookRotation depends on getting exactly zero here to
    // recognise directions it cannot use.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign. Cross(up(), forward()) gives
    // right(), the order LookRotation uses to build its axes.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies axis by axis; there is no operator for it, which keeps it from being mistaken for
    // a dot or cross product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& c, const Vector3& t, float maxDelta) {
        Vector3 d = t - c;
        float m = d.Magnitude();
        // Steps along the unit direction d / m and returns t exactly when it is within maxDelta.
        // The separate zero test matters for a negative maxDelta, where m = 0 would otherwise
        // reach the division.
        return (m <= maxDelta || m == 0.0f) ? t : c + d / m * maxDelta;
    }
    // Works on each axis separately, so the result can be a corner that is neither input.
    // Bounds::Encapsulate relies on this.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};
inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

// Carries a point or direction through a 4x4 matrix: w = 1 lets translation apply and w = 0 leaves
// it out. The default w is 0, unlike Quaternion's.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// A rotation, with the vector part in x, y, z and the scalar part in w. The operations expect unit
// length; the constructor does not enforce it, so hand-made values should go through Normalized().
struct Quaternion {
    // The default is the identity rotation, not all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // The right-hand rotation is applied first, so a * b turns by b and then by a. Swapping the
    // operands generally gives another rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // A shorter form of q * v * inverse(q) that holds only for unit quaternions. For 90 degrees
    // about y and v = (0, 0, 1), t is (1.4142, 0, 0); the sum is (0, 0, 1) + (1, 0, 0) + (0, 0,
    // -1) = (1, 0, 0), so forward turns to right.
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here although they rotate alike. Angle() treats them
    // as the same.
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // Falls back to the identity when the length is almost zero, so the result can be used as
        // a rotation.
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Negates the vector part only, which is the true inverse just for unit length.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Degrees, applied z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const;  // each in [0, 360)
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// Channels are plain floats that no operator clamps, so sums can exceed 1 and differences can go
// below 0. The default is opaque black.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha together with the colour: white() * 0.5f is half transparent as well as grey.
    // Restore a afterwards if only the brightness should change.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    // Blends alpha like the other channels, so fading to clear() also darkens the colour on the
    // way.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Column-major 4x4 matrix (m[col][row]) for transforms and cameras.
struct Matrix4x4 {
    // Each inner brace is one column, so m[3] holds the translation. Starting as the identity
    // matters: Ortho fills in only some entries, and Inverse returns an untouched matrix when it
    // cannot invert.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 Inverse() const;
    // The 16 floats lie column after column, the order OpenGL takes without transposing. The
    // pointer is valid only as long as the matrix lives.
    const float* Data() const { return &m[0][0]; }
};

// An axis-aligned box stored as its centre and half its size. The corners are worked out on each
// call, so changing center or extents directly needs no further update.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    // Takes the full size and stores half: a size of 4 gives extents of 2.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Expects mn <= mx on each axis; otherwise extents turn negative and Contains finds nothing.
    // For 1 and 5, extents is 2 and center 3.
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Inclusive on the faces.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Points on a face count as inside on both ends, unlike Rect::Contains, which leaves out the
    // far edges.
    bool Contains(const Vector3& p) const {
        Vector3 a0 = min(), a1 = max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
    }
    // Grows the total size by amount on every axis.
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    // Grows the box just enough to hold the point. A default Bounds is already a point at the
    // origin, so encapsulating (5, 5, 5) gives a box from 0 to 5. To fit a set of points, start
    // from the first one with zero size.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // The two opposite corners are enough, because both boxes are axis-aligned.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
};

// A 2D rectangle held as its minimum corner and its size, so moving x or y shifts the whole
// rectangle.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The near edges are inside and the far edges are not, so a point on the border of two
    // adjoining rectangles belongs to one of them only. A rectangle from 0 with width 10 holds x =
    // 0 but not x = 10, and a zero or negative size holds nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// A half-line: camera rays, physics queries. The direction is normalised by the constructor.
struct Ray {
    Vector3 origin;
    // Assigning this field directly skips the normalising, and GetPoint would then no longer
    // measure true distance.
    Vector3 direction{0, 0, 1};
    Ray() = default;
    // A zero d stays zero, in which case GetPoint returns the origin for every finite distance.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// These let the types be passed straight to Str() when building log messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
