/*
 * Scrolls the camera sideways while a dragged item is in the outer eighth of the screen on either
 * side, faster the nearer it is to the edge.
 */
#include "play/DragMoveCam.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "play/MoveCam.h"
#include "play/SceneProperty.h"
#include "play/TouchItem.h"

void DragMoveCam::Awake() {
    touchItem = GetComponent<TouchItem>();
    if (SceneProperty* sp = SceneProperty::Instance())
        if (engine::Camera* cam = sp->MainCam()) moveCam = cam->gameObject();
}

void DragMoveCam::MouseDrag() {
    if (!canMove) return;
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    float left = 0, right = 0, h = 0;
    // A missing bound ends the step, as a location without panning must not scroll.
    if (!cam || !MoveCam::PanRange(left, right, h)) return;
    if (!moveCam) moveCam = cam->gameObject();
    engine::Transform* camTf = moveCam->transform();

    const engine::Transform* item = touchItem ? touchItem->transform() : transform();
    float a = cam->WorldToScreenPoint(item->position()).x;
    float c = static_cast<float>(engine::Screen::width() / 2);
    if (c <= 0) return;
    engine::Vector3 p = camTf->position();
    float x = p.x;
    // On a screen 1000 wide c is 500 and the zones start at 875 and 125; an item at 925 moves the
    // camera by 50 / 500 + 0.1 = 0.2.
    if (a > 1.75f * c) x += (a - 1.75f * c) / c + 0.1f;
    if (a < 0.25f * c) x -= (0.25f * c - a) / c + 0.1f;

    // Where the bounds are too close together for the range, the camera rests at left + h.
    x = std::clamp(x, left + h, std::max(left + h, right - h));
    MoveCam* moveCamPath = MoveCam::Instance();
    float y = moveCamPath ? moveCamPath->GetYPosInLine(x) : p.y;
    camTf->SetPosition({x, y, p.z});
}
