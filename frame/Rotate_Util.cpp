/*
 * Turns the object by amounts scaled with the frame time and Speed.
 */
#include "frame/Rotate_Util.h"

#include "engine/input/Input.h"

// At Speed 500 and a frame of 0.02 s, one call turns by 10.
void Rotate_Util::OnPress() { transform()->Rotate(engine::Time::deltaTime() * Speed); }

void Rotate_Util::OnDragRotate() {
    transform()->Rotate(-(engine::Input::GetAxis("Mouse Y") * engine::Time::deltaTime() * Speed));
}
