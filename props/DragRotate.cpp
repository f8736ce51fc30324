/*
 * Turns an object about its own position to follow the pointer. A press stores the pointer's place
 * in lastPos; each drag step turns by the angle between that place and the new one, then moves
 * lastPos on. Camera panning is off from press to release.
 */
#include "props/DragRotate.h"

#include <cmath>

#include "engine/input/Input.h"
#include "play/MoveCam.h"
#include "play/SceneProperty.h"

float DragRotate::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // Brings the angle to the signed form the limits use: 350 becomes -10, which limits of -30 and
    // 30 leave alone.
    if (angle > 180) angle -= 360;
    return engine::mathf::Clamp(angle, min, max);
}

engine::Quaternion DragRotate::TurnAbout(engine::Vector3 pivot, engine::Vector3 from, engine::Vector3 to) {
    // With the pivot at the origin, a move from (1, 0) to (0, 1) gives a cross product of 1 and a
    // dot product of 0, so +90 degrees.
    const float ax = pivot.x - from.x, ay = pivot.y - from.y;
    const float bx = pivot.x - to.x, by = pivot.y - to.y;
    // A point on the pivot has no direction, so the step turns nothing.
    if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return engine::Quaternion();
    // A signed planar angle, so a step straight through the pivot turns half
    // way round about z instead of flipping the object over another axis.
    const float degrees = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * engine::kRad2Deg;
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::Forward());
}

engine::Vector3 DragRotate::PointerAt(const engine::Transform* at) const {
    engine::Camera* c = cam.Get();
    if (!c)
        if (SceneProperty* sp = SceneProperty::Instance()) c = sp->MainCam();
    engine::Vector3 z = at->position();
    if (!c) return z;
    engine::Vector3 w = c->ScreenToWorldPoint(engine::Input::mousePosition());
    return {w.x, w.y, z.z};
}

void DragRotate::OnMouseDown() {
    if (MoveCam* mc = MoveCam::Instance()) mc->SetCanUse(false);
    startTouchPos = touchPos = lastPos = PointerAt(transform());
}

void DragRotate::TurnStep(engine::Transform* tf, bool reversed) {
    touchPos = PointerAt(tf);
    const engine::Vector3 pivot = tf->position();
    engine::Quaternion turn = reversed ? TurnAbout(pivot, touchPos, lastPos) : TurnAbout(pivot, lastPos, touchPos);
    tf->SetLocalRotation(tf->localRotation() * turn);
    // Equal limits mean free turning.
    if (leftRotate != rightRotate) {
        engine::Vector3 e = tf->localEulerAngles();
        e.z = ClampAngle(e.z, leftRotate, rightRotate);
        tf->SetLocalEulerAngles(e);
    }
    lastPos = touchPos;
}

void DragRotate::OnMouseDrag() {
    TurnStep(transform(), reverse);
    OnDragRotate.Invoke();
}

void DragRotate::OnMouseUp() {
    // Through SetCanUse, so a location without bounds keeps panning off.
    if (MoveCam* mc = MoveCam::Instance()) mc->SetCanUse(true);
}
