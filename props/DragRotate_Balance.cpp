/*
 * Each drag step turns one object through TurnStep, then takes the same change of local angle off
 * a second object's world angle. Start must store the first reading, because every step works on
 * the difference from the one before.
 */
#include "props/DragRotate_Balance.h"

#include "play/MoveCam.h"
#include "play/SceneProperty.h"

// Resolved at each use, so a rotateTf that is unset or gone falls back to this object.
engine::Transform* DragRotate_Balance::Turned() const {
    engine::GameObject* go = rotateTf.Get();
    return go ? go->transform() : transform();
}

void DragRotate_Balance::Start() {
    if (!rotateTf) engine::LogWarning("DragRotate_Balance: no rotateTf on " + gameObject()->name() + "; it turns itself");
    LastLicalEulerAngle = Turned()->localEulerAngles();
    if (SceneProperty* sp = SceneProperty::Instance()) cam = sp->MainCam();
}

void DragRotate_Balance::OnMouseDown() {
    if (MoveCam* mc = MoveCam::Instance()) mc->SetCanUse(false);
    startTouchPos = touchPos = lastPos = PointerAt(Turned());
}

void DragRotate_Balance::OnMouseDrag() {
    engine::Transform* tf = Turned();
    TurnStep(tf, false);
    OnDragRotate.Invoke();
    const engine::Vector3 now = tf->localEulerAngles();
    if (engine::GameObject* kept = reverseTf.Get()) {
        engine::Transform* k = kept->transform();
        // Read after the turn: if the kept object hangs under the turned one, a 10 degree step has
        // moved its world angle from 0 to 10, and 10 - 10 puts it back. A reading that wraps from
        // 359 to 1 differs by -358, which is the same rotation as 2.
        k->SetEulerAngles(k->eulerAngles() - (now - LastLicalEulerAngle));
    }
    LastLicalEulerAngle = now;
}

void DragRotate_Balance::OnMouseUp() { DragRotate::OnMouseUp(); }
