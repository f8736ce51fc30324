/*
 * Derives an oriented world box from a local centre and size, and tests rays against it. Accessors
 * and the cache go through FitOnce first, so the shape is settled before it is used. Cached then
 * combines centre, size and transform into a world centre, half-edge vectors and axis-aligned
 * bounds, which the prefilter and the exact ray test share.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeValue.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Edges shorter than this make the box flat along them.
constexpr float kFlat = 1e-6f;

// Determinant of the matrix with these three columns; it is zero when they lie in one plane and
// the box has no invertible coordinates.
float Det(const Vector3 c[3]) { return Vector3::Dot(c[0], Vector3::Cross(c[1], c[2])); }
}  // namespace

// Without an object the flag stays unset, so a later call can still fit. Once an object is there
// the decision is final: if it has no renderer, or one with empty bounds, the current size stays
// and a renderer added later is not consulted.
void BoxCollider::FitOnce() const {
    if (shapeSet_ || !gameObject()) return;
    shapeSet_ = true;
    if (const Renderer* r = gameObject()->GetComponent<Renderer>()) {
        Bounds lb = r->localBounds();
        // A renderer with nothing to draw has no size to give; keep the cube.
        if (lb.size() != Vector3::Zero()) {
            center_ = lb.center;
            size_ = lb.size();
            ShapeEdits::Note();
        }
    }
}

Vector3 BoxCollider::center() const {
    FitOnce();
    return center_;
}
// Fitting first lets a caller change the centre alone and still get the renderer's size; setting
// the flag without it would leave the size at its default.
void BoxCollider::SetCenter(Vector3 c) {
    FitOnce();
    center_ = c;
    shapeSet_ = true;
    ShapeEdits::Note();
}
Vector3 BoxCollider::size() const {
    FitOnce();
    return size_;
}
void BoxCollider::SetSize(Vector3 s) {
    FitOnce();
    size_ = s;
    shapeSet_ = true;
    ShapeEdits::Note();
}

void BoxCollider::Awake() {
    FitOnce();
    Collider::Awake();
}

const BoxCollider::BoxCache& BoxCollider::Cached() const {
    FitOnce();
    std::uint64_t stamp = transform()->worldStamp();
    // The box is reused only while the transform stamp, centre and size all match. The returned
    // reference points into this collider, and a later call may overwrite what it shows.
    if (box_.built && box_.stamp == stamp && box_.center == center_ && box_.size == size_) return box_;
    box_.built = true;
    box_.stamp = stamp;
    box_.center = center_;
    box_.size = size_;
    Affine3 m = WorldAffine(transform());
    box_.centre = m.Apply(center_);
    // Half-edges carry scale and rotation: size (2, 4, 6) under an identity transform gives
    // lengths 1, 2 and 3.
    for (int k = 0; k < 3; ++k) box_.axes[k] = m.axis[k] * (size_[k] * 0.5f);
    // Summing absolute components finds the farthest corner on each world axis. A 2 by 2 square
    // turned 45 degrees reaches 0.707 + 0.707 = 1.414 from its centre, so its bounds are about
    // 2.83 wide.
    Vector3 ext;
    for (int i = 0; i < 3; ++i)
        ext[i] = std::fabs(box_.axes[0][i]) + std::fabs(box_.axes[1][i]) + std::fabs(box_.axes[2][i]);
    box_.bounds = Bounds(box_.centre, ext * 2.0f);
    return box_;
}

void BoxCollider::WorldBox(Vector3& centre, Vector3 axes[3]) const {
    const BoxCache& b = Cached();
    centre = b.centre;
    for (int k = 0; k < 3; ++k) axes[k] = b.axes[k];
}

Bounds BoxCollider::bounds() const {
    if (!gameObject()) return {};
    return Cached().bounds;
}

Bounds BoxCollider::CachedBounds() const { return bounds(); }

bool BoxCollider::BoundsMayMeet(const Ray& ray, float maxDistance) const {
    const Bounds& b = Cached().bounds;
    Vector3 lo = b.min(), hi = b.max();
    float t0 = 0, t1 = maxDistance;
    for (int k = 0; k < 3; ++k) {
        // The padding, and the slack in the last check, keep rounding from rejecting a ray that
        // the exact test would accept.
        float pad = 1e-4f * (1 + hi[k] - lo[k]);
        float o = ray.origin[k], d = ray.direction[k];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[k] - pad || o > hi[k] + pad) return false;
            continue;
        }
        float a = (lo[k] - pad - o) / d, c = (hi[k] + pad - o) / d;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1 + 1e-4f * (1 + std::fabs(t1))) return false;
    }
    return true;
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c, m[3];
    WorldBox(c, m);
    // A box flat along one edge is still a face that can be hit; flat along
    // two or three (scale 0) it is nothing.
    float half[3] = {1, 1, 1};
    int flat = -1;
    for (int k = 0; k < 3; ++k) {
        if (m[k].SqrMagnitude() >= kFlat * kFlat) continue;
        if (flat >= 0) return false;
        flat = k;
    }
    // The missing edge is replaced by the unit normal of the other two, which keeps the matrix
    // invertible, while a half-extent of 0 gives that slab no thickness.
    if (flat >= 0) {
        Vector3 n = Vector3::Cross(m[(flat + 1) % 3], m[(flat + 2) % 3]);
        if (n.SqrMagnitude() < kFlat * kFlat * kFlat * kFlat) return false;
        m[flat] = n.Normalized();
        half[flat] = 0;
    }
    float det = Det(m);
    if (std::fabs(det) < 1e-18f) return false;
    // Rows of the inverse of the matrix whose columns are m[0..2].
    Vector3 inv[3] = {Vector3::Cross(m[1], m[2]) / det, Vector3::Cross(m[2], m[0]) / det,
                      Vector3::Cross(m[0], m[1]) / det};
    Vector3 rel = ray.origin - c;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int k = 0; k < 3; ++k) {
        // The line in box coordinates: u_k(t) = q + v t.
        float q = Vector3::Dot(inv[k], rel);
        float v = Vector3::Dot(inv[k], ray.direction);
        if (std::fabs(v) < 1e-12f) {
            // A ray parallel to a slab must already lie within it, and one running along a flat
            // box's plane never hits.
            if (half[k] == 0 || std::fabs(q) > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - q) / v, t2 = (half[k] - q) / v;
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last decides the face. With half 1, q = -5 and v = 1 the slab spans t =
        // 4 to 6, and moving in the positive direction enters through the negative face.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = k;
            enterSign = v > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Behind the origin, holding it, or out of reach.
    if (tExit < 0 || tEnter <= 0 || tEnter > maxDistance || enterAxis < 0) return false;
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    // A row of the inverse is perpendicular to the other two edges, so the normal stays right on a
    // sheared box, where the edge itself would not be.
    hit.normal = (inv[enterAxis] * enterSign).Normalized();
    return true;
}

}  // namespace engine
