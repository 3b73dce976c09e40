/*
 * Implements the longer rotation and matrix operations. Rotations are built as quaternions from
 * angles, directions or other rotations, and TRS turns one into matrix columns that the projection
 * and multiply methods can then be combined with. Most quaternion builders normalise their result
 * because the vector rotation in the header holds only for unit length. Degenerate input such as a
 * zero direction or a singular matrix yields a fallback value, not an error.
 */
#include "engine/core/math.h"

namespace engine {

// Uses half the angle because a quaternion applies its rotation from both sides. The axis may have
// any length above the Normalized() cutoff: 90 degrees about (0, 5, 0) gives (0, 0.7071, 0,
// 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Applied z first, then x, then y: q = qy * qx * qz, multiplied out.
    const float k = Mathf::Deg2Rad * 0.5f;
    // Sines and cosines of the half angles; the products below need each of them several times.
    const float sx = std::sin(x * k), cx = std::cos(x * k);
    const float sy = std::sin(y * k), cy = std::cos(y * k);
    const float sz = std::sin(z * k), cz = std::cos(z * k);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

// Brings an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and becomes 270 by the
// addition. Values from 359.9995 up snap to 0, so rounding noise such as -0.0001 reads as 0 and
// not as almost a full turn.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Row 1, column 2 of R: -sin(x)
    float m12 = 2.0f * (yz - wx);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ey, ez;
    float ex = std::asin(sx);
    // This limit is reached about 0.26 degrees from straight up or down. Beyond it cos(x) is close
    // to zero, and both atan2 arguments for y and z shrink to noise.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2.0f * (xz + wy);
        float m22 = 1.0f - 2.0f * (xx + yy);
        float m10 = 2.0f * (xy + wz);
        float m11 = 1.0f - 2.0f * (xx + zz);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to z.
        float m01 = 2.0f * (xy - wz);
        float m00 = 1.0f - 2.0f * (yy + zz);
        // The rotation is kept but the angles may differ from those put in: Euler(90, 30, 0) reads
        // back as about (90, 0, 330).
        ey = 0.0f;
        ez = std::atan2(-m01, m00);
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// Builds three axes, with forward as z, and converts that matrix to a quaternion. The up argument
// only steers the roll; it need not be perpendicular to forward, since the final up axis is
// recomputed from the other two.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    // Normalized() returns either unit length or exactly zero, so this catches a forward too short
    // to have a direction.
    if (f.SqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // An up parallel to forward gives a zero cross product, so the x axis stands in for it.
    // Forward (0, 1, 0) with the default up then gets r = (0, 0, 1) and u = (1, 0, 0).
    if (r.SqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::right(), f).Normalized();
    if (r.SqrMagnitude() < 1e-10f) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is large enough to divide by; s is four times that
    // component. For forward (0, 0, -1) the diagonal is -1, 1, -1 and the trace -1, so w is 0 and
    // this branch would divide by zero. The m11 branch gives s = 4 and y = 1 instead.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

// Interpolates along the arc between two unit quaternions; t outside 0 to 1 carries on past the
// ends. From identity to 90 degrees about y at t = 0.5, both weights are 0.5412 and y becomes
// 0.3827, a 45 degree turn.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float d = Dot(a, b);
    // q and -q are the same rotation, so negating b when the dot product is negative picks the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations are blended linearly, as sin(th) below would be close to zero. This
    // also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which normalise to the sine
// and cosine of half the angle. From (0, 0, 1) to (1, 0, 0) that is (0, 1, 0, 1), scaled to 90
// degrees about y. A zero vector on either side ends as identity.
Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.Normalized(), t = to.Normalized();
    float d = Vector3::Dot(f, t);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so a half turn about some
    // perpendicular axis is used. The x axis supplies it unless f lies along x, when the y axis
    // does.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal, keeping the result within 0 to 180
    // degrees. The min stops rounding from giving acos a value above 1.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Scales first, then rotates, then translates: each column is the image of one scaled axis, and
// the last column is the position.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[0][1] = cx.y;
    out.m[0][2] = cx.z;
    out.m[0][3] = 0;
    out.m[1][0] = cy.x;
    out.m[1][1] = cy.y;
    out.m[1][2] = cy.z;
    out.m[1][3] = 0;
    out.m[2][0] = cz.x;
    out.m[2][1] = cz.y;
    out.m[2][2] = cz.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

// Maps view depth n to -1 and f to 1 after the divide by w. With n = 1 and f = 3, the depth terms
// are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3. fovDeg is the vertical angle; n must
// differ from f, and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    // Left-handed view space (z forward) into GL clip space.
    Matrix4x4 out;
    float t = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // A new matrix is the identity, so its diagonal has to be cleared; a leftover 1 in m[3][3]
    // would be added to w.
    for (auto& c : out.m)
        for (float& v : c) v = 0;
    out.m[0][0] = t / aspect;
    out.m[1][1] = t;
    out.m[2][2] = (f + n) / (f - n);
    // Copies view z into w, which is what makes distant things smaller after the divide.
    out.m[2][3] = 1.0f;
    out.m[3][2] = -2.0f * f * n / (f - n);
    return out;
}

// Sets only the scale and offset entries and relies on the identity for the rest, so w stays 1.
// With n = 0 and f = 10, z = 0 maps to -1 and z = 10 to 1. No pair of opposite limits may be
// equal.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 out;
    out.m[0][0] = 2.0f / (r - l);
    out.m[1][1] = 2.0f / (t - b);
    out.m[2][2] = 2.0f / (f - n);
    out.m[3][0] = -(r + l) / (r - l);
    out.m[3][1] = -(t + b) / (t - b);
    out.m[3][2] = -(f + n) / (f - n);
    return out;
}

// The right-hand matrix acts first: (A * B) * v equals A * (B * v), so a parent transform goes on
// the left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
            out.m[c][r] = s;
        }
    return out;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // A w of zero has no finite point; dividing by 1 returns the raw coordinates instead of
    // infinities.
    float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide, so it suits matrices whose w stays 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // With w = 0 the translation column drops out, while rotation and scale still apply.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

// Computes the transposed cofactors of the 16 values and divides them by the determinant, so it
// handles projections as well as transforms.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A matrix that cannot be inverted, such as a TRS with one scale axis at 0, returns the
    // identity with no other signal to the caller.
    if (std::fabs(det) < 1e-12f) return out;
    det = 1.0f / det;
    float* o = &out.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] * det;
    return out;
}

// Numbers print with the stream's own precision settings.
std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine
