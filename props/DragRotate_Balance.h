// A rotator that turns rotateTf and keeps reverseTf at its world angle while
// it turns (the pans of a scale).
#pragma once

#include "props/DragRotate.h"

class DragRotate_Balance : public DragRotate {
public:
    engine::Ref<engine::GameObject> rotateTf;
    engine::Ref<engine::GameObject> reverseTf;
    // rotateTf's local Euler angles at the previous step.
    engine::Vector3 LastLicalEulerAngle;

    // Takes the main camera and rotateTf's start angles.
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    engine::Transform* Turned() const;
};
