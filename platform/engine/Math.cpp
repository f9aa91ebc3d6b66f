// Quaternion arithmetic and colour parsing.
#include "platform/engine/Math.h"

#include <charconv>

namespace engine {

namespace {
// A turn about a unit axis (0 x, 1 y, 2 z); what AngleAxis gives for that axis.
Quaternion AboutAxis(float degrees, int axis) {
    // A quaternion holds half the angle it turns by: 90 degrees about y becomes y = sin 45 and w =
    // cos 45.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    Quaternion q{0, 0, 0, std::cos(half)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
}
} // namespace

Quaternion Quaternion::Euler(Vector3 d) {
    // Rotation order Z, X, Y (applied to a vector: first Z, then X, then Y). Most poses turn about one or
    // two axes: a zero angle is the identity, and leaving it out of the product gives the same numbers.
    Quaternion q = d.y != 0 ? AboutAxis(d.y, 1) : Identity();
    if (d.x != 0)
        q = d.y != 0 ? q * AboutAxis(d.x, 0) : AboutAxis(d.x, 0);
    // The right-hand factor acts first, so z must come last in the product. When x and y are both
    // zero, q is still the identity and is simply replaced.
    if (d.z != 0)
        q = d.x != 0 || d.y != 0 ? q * AboutAxis(d.z, 2) : AboutAxis(d.z, 2);
    return q;
}

// The axis may have any length above 1e-6. A shorter one normalizes to zero, which leaves no
// direction to turn about.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Gives the rotation that takes +z to forward and keeps +y as near to up as it can. Neither
// argument needs unit length.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up and forward are parallel here, so their cross product has no direction. With the default
    // up, forward is vertical and x is at right angles to it.
    if (r.SqrMagnitude() < 1e-12f)
        r = {1, 0, 0};
    // f and r are perpendicular unit vectors, so u already has length 1.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is large enough. A half turn about y has
    // trace -1 and w = 0, so this branch would divide by zero; the m11 branch gets s = 4 and y =
    // 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) nears zero and the division loses precision. A
    // straight blend is close enough there, and the normalizing below restores unit length.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The result lies in 0 to 180. Rounding can lift the dot product of equal rotations just above
    // 1, where acos would give NaN.
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and cannot
    // be told apart. Pitch snaps to 90 or -90 and y takes the whole turn: Euler(90, 30, 10) reads
    // back as (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1 - 2.0f * (y * y + z * z)) * kRadToDeg * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (w * y + x * z), 1 - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (w * z + x * y), 1 - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    // fmod keeps the sign, so -90 stays -90 and needs the added 360 to become 270.
    auto wrap = [](float v) {
        v = std::fmod(v, 360.0f);
        return v < 0 ? v + 360.0f : v;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Same result as q * v * Inverse(q) with fewer multiplications; holds only for a unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

Color Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return White();
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // "12G456" is caught only by comparing end.
    if (ec != std::errc{} || end != hex.data() + hex.size())
        return White();
    // Six digits carry no alpha: FF8000 becomes FF8000FF, opaque.
    if (hex.size() == 6)
        value = (value << 8) | 0xFF;
    return FromRgb((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

} // namespace engine
