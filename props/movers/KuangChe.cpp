/*
 * Keeps a dragged object on a track between two markers and turns its wheels with the finger. A
 * press starts the sound and the edge scroll, and a release ends both. Each drag step lets
 * OnKuangCheMove run first, then corrects the resulting position.
 */
#include "props/movers/KuangChe.h"

#include <algorithm>

#include "play/DragMoveCam.h"
#include "props/HeldSound.h"

void KuangChe::Start() {
    engine::Transform* tf = transform();
    if (engine::Transform* w = tf->Find("WheelL")) lWheel = w->gameObject();
    if (engine::Transform* w = tf->Find("WheelR")) rWheel = w->gameObject();
    engine::Ref<KuangChe> self(this);
    MyOnTouchDown.AddListener({GetHandle(), "KuangChePress"}, [self] {
        if (self) self->OnPress();
    });
    MyOnTouchUp.AddListener({GetHandle(), "KuangCheRelease"}, [self] {
        if (self) self->OnRelease();
    });
}

void KuangChe::SetEdgeScroll(bool on) {
    if (::DragMoveCam* edge = This_DragMoveCam()) edge->canMove = on;
}

void KuangChe::OnPress() {
    offset = transform()->position() - startTouchPos_W;
    PlayHeldSound(sourceItem, moveSound);
    lastPos = startTouchPos_W;
    SetEdgeScroll(true);
}

void KuangChe::OnRelease() {
    StopHeldSound(sourceItem, moveSound);
    SetEdgeScroll(false);
}

void KuangChe::OnTouchDrag() {
    OnKuangCheMove();
    engine::GameObject* l = left_Tf.Get();
    engine::GameObject* r = right_Tf.Get();
    if (!l || !r) {
        engine::LogWarning("KuangChe " + gameObject()->name() + ": no left_Tf and right_Tf for its track");
        return;
    }
    const engine::Vector3 a = l->transform()->position();
    const engine::Vector3 b = r->transform()->position();
    engine::Transform* tf = transform();
    engine::Vector3 p = tf->position();
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    engine::Transform* wheel = lWheel ? lWheel->transform() : nullptr;
    // About the local (0, 0, -1) axis: a finger moving right turns the wheels clockwise.
    if (wheel && p.x > minX && p.x < maxX) wheel->Rotate(-wheelRotate * (touchPos_W.x - lastPos.x));
    p.x = std::clamp(p.x, minX, maxX);
    if (moveType == MoveType::line) {
        // The height follows the straight line between the markers: from (0, 1) to (10, 3), x 4
        // gives 1 + 0.4 * 2 = 1.8. Markers may be in either order, and with equal x the left one's
        // height is used.
        const float span = b.x - a.x;
        p.y = span == 0 ? a.y : a.y + (p.x - a.x) / span * (b.y - a.y);
    } else {
        // Other move types allow free movement in the rectangle the markers span.
        p.y = std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
    }
    if (!freezeZ) p.z = p.y;
    tf->SetPosition(p);
    lastPos = touchPos_W;
    // Copies the angle rather than turning again, so the two wheels cannot drift apart.
    if (wheel && rWheel) rWheel->transform()->SetLocalRotation(wheel->localRotation());
}

void KuangChe::OnDestroy() {
    // Destruction during a drag may come without a release, so the sound is stopped here too.
    StopHeldSound(sourceItem, moveSound);
    TouchItem::OnDestroy();
}
