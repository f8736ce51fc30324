/*
 * Static helpers that change one coordinate of a transform, or test and measure bounds. The six
 * setters share Edit, which reads the whole position, lets a lambda change one component and
 * writes the whole vector back.
 */
#include "frame/MyUtil.h"

using engine::Bounds;
using engine::Transform;
using engine::Vector3;

namespace {

// `local` picks the space for both the read and the write, so the two untouched coordinates go
// back as they were. A null transform only logs a warning.
template <class F>
void Edit(Transform* tran, bool local, F&& f) {
    if (!tran) {
        engine::LogWarning("MyUtil: the transform is none");
        return;
    }
    Vector3 p = local ? tran->localPosition() : tran->position();
    f(p);
    if (local) tran->SetLocalPosition(p);
    else tran->SetPosition(p);
}

}  // namespace

void MyUtil::SetX(Transform* tran, float x) { Edit(tran, false, [x](Vector3& p) { p.x = x; }); }
void MyUtil::SetY(Transform* tran, float y) { Edit(tran, false, [y](Vector3& p) { p.y = y; }); }
void MyUtil::SetZ(Transform* tran, float z) { Edit(tran, false, [z](Vector3& p) { p.z = z; }); }
void MyUtil::SetLocalX(Transform* tran, float x) { Edit(tran, true, [x](Vector3& p) { p.x = x; }); }
void MyUtil::SetLocalY(Transform* tran, float y) { Edit(tran, true, [y](Vector3& p) { p.y = y; }); }
void MyUtil::SetLocalZ(Transform* tran, float z) { Edit(tran, true, [z](Vector3& p) { p.z = z; }); }

bool MyUtil::Intersects_IgnoreZ(const Bounds& bounds, Bounds targetBounds) {
    // The parameter is a copy, so the caller's bounds keep their z.
    targetBounds.center.z = bounds.center.z;
    return bounds.Intersects(targetBounds);
}

bool MyUtil::Contains_IgnoreZ(const Bounds& bounds, Vector3 point) {
    point.z = bounds.center.z;
    return bounds.Contains(point);
}

// A centre y of 2 with an extent y of 0.5 gives 2.5 here and 1.5 in GetDownPoint; x and z stay at
// the centre.
Vector3 MyUtil::GetUpPoint(const Bounds& bounds) { return bounds.center + Vector3{0, bounds.extents.y, 0}; }
Vector3 MyUtil::GetDownPoint(const Bounds& bounds) { return bounds.center - Vector3{0, bounds.extents.y, 0}; }
