/*
 * Implements the out-of-line scalar, vector, rotation and colour helpers. The interpolations clamp
 * their factor through Clamp01, LerpUnclamped excepted, and the periodic helpers are built on
 * Repeat. Rotations are made from axis and angle, and EulerAngles undoes the product that Euler
 * builds. Slerp and vector rotation expect unit quaternions and do not normalise their inputs.
 */
#include "engine/math/Math.h"

namespace engine {

namespace mathf {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
int Clamp(int v, int min, int max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Floor rounds down, so negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The length must not
// be zero; Clamp absorbs rounding at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    // With length 3, t = 5 stays 5 within the period of 6 and folds back to 3 - 2 = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, then -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace mathf

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Expands q * v * conjugate(q) into two cross products, which holds for unit quaternions only.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // z, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(ex, Vector3::Right());
    Quaternion qy = AngleAxis(ey, Vector3::Up());
    Quaternion qz = AngleAxis(ez, Vector3::Forward());
    return qy * qx * qz;
}

static float WrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Values a hair below 360 after rounding read back as 0.
    if (360.0f - r < 1e-4f) r = 0.0f;
    return r;
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix elements needed for the y·x·z decomposition.
    float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, col 2
    float sx = -m12;
    float ex, ey, ez;
    // Near 90 or -90 degrees of x, the y and z turns share one axis and only their combination is
    // known: Euler(90, 30, 0) reads back as (90, 0, 330). This branch also keeps asin within its
    // domain.
    if (sx > 0.99999f || sx < -0.99999f) {
        // Gimbal lock: fold the y turn into z.
        ex = (sx > 0 ? 90.0f : -90.0f);
        float m01 = 2 * (q.x * q.y - q.w * q.z);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ey = 0;
        ez = std::atan2(-m01, m00) * kRad2Deg;
    } else {
        ex = std::asin(sx) * kRad2Deg;
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22) * kRad2Deg;
        ez = std::atan2(m10, m11) * kRad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have a cross product near zero, so any perpendicular axis serves; Up
    // replaces Right when the input lies along Right.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + dot is a scaled half-angle quaternion: Right to Up gives (0, 0,
    // 1, 1), which normalises to 90 degrees about z.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close inputs make sin(th) nearly zero, so a normalised linear blend avoids dividing by it.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of range.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = mathf::Clamp01(t);
    return a + (b - a) * t;
}

Color32 Color32::FromColor(Color c) {
    // Clamping first keeps the value within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto cv = [](float v) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    return {cv(c.r), cv(c.g), cv(c.b), cv(c.a)};
}

}  // namespace engine
