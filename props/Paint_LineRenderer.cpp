/*
 * Turns the pointer's press, drag and release into strokes, each a line renderer on a child of the
 * painter. The mouse hooks read the pointer position and hand it to Press and Drag, while Release
 * needs none. The open stroke lives in ren and paintPos, which are reset together whenever it
 * ends. Drag can open a stroke as well as Press, so a finger that comes back into the collider's
 * bounds carries on in a new line.
 */
#include "props/Paint_LineRenderer.h"

#include "props/StrokeLine.h"

#include "engine/input/Input.h"
#include "props/HeldSound.h"
#include "frame/MyUtil.h"
#include "play/MoveCam.h"
#include "play/SceneProperty.h"

namespace {

// Does nothing in a scene without a MoveCam.
void SetCamCanUse(bool on) {
    if (MoveCam* cam = MoveCam::Instance()) cam->SetCanUse(on);
}

}  // namespace

void Paint_LineRenderer::Start() {
    if (!thisColl) thisColl = gameObject()->GetComponent<engine::Collider>();
    if (!thisColl) engine::LogWarning("Paint_LineRenderer: " + gameObject()->name() + " has no 3D collider; it draws nothing");
}

void Paint_LineRenderer::OnDisable() { StopSound(); }

void Paint_LineRenderer::OnMouseDown() { Press(engine::Vector2(engine::Input::mousePosition())); }
void Paint_LineRenderer::OnMouseDrag() { Drag(engine::Vector2(engine::Input::mousePosition())); }
void Paint_LineRenderer::OnMouseUp() { Release(); }

void Paint_LineRenderer::Press(engine::Vector2 screenPos) {
    if (!canDraw) return;
    SetCamCanUse(false);
    if (!sounds.empty()) {
        // Must run before the new pick: playing_ is about to be overwritten, and StopSound needs
        // the old value.
        StopSound();
        playing_ = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
        PlayHeldSound(sourceItem, playing_);
    }
    StartLineAt(GetMousePos(screenPos));
}

void Paint_LineRenderer::Drag(engine::Vector2 screenPos) {
    if (!canDraw) return;
    engine::Vector3 p = GetMousePos(screenPos);
    if (!thisColl || !MyUtil::Contains_IgnoreZ(thisColl->bounds(), p)) {
        paintPos.clear();
        ren = nullptr;
        return;
    }
    if (!ren) {
        StartLineAt(p);
        return;
    }
    // lastPos moves only when a point is accepted, so slow movement adds up. From (1, 1), a drag
    // to (1.03, 1.04) is 0.05 away and dropped; the next is still measured from (1, 1).
    if (engine::Vector2::Distance(engine::Vector2(p), engine::Vector2(lastPos)) > kMinPointDistance) {
        paintPos.push_back(p);
        lastPos = p;
        ren->SetPositions(paintPos);
    }
}

// The sound stops before canDraw is looked at, so it ends even if drawing was switched off during
// the stroke.
void Paint_LineRenderer::Release() {
    StopSound();
    if (!canDraw) return;
    // Through SetCanUse, so a location without bounds keeps its camera still.
    SetCamCanUse(true);
    paintPos.clear();
    ren = nullptr;
}

void Paint_LineRenderer::StartLineAt(engine::Vector3 p) {
    CreateANewLine();
    lastPos = p;
    paintPos = {p};
    if (ren) ren->SetPositions(paintPos);
}

void Paint_LineRenderer::CreateANewLine() {
    // Incremented before use: from the default 0, the first line gets order 1.
    ren = NewStrokeLine(transform(), ++sortingOrder, material, choosedColor, brushSize);
}

engine::Vector3 Paint_LineRenderer::GetMousePos() const {
    return GetMousePos(engine::Vector2(engine::Input::mousePosition()));
}

engine::Vector3 Paint_LineRenderer::GetMousePos(engine::Vector2 screenPos) const {
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    // Without a scene or camera the point falls back to x = y = 0, still at the painter's depth.
    engine::Vector3 w = cam ? cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}) : engine::Vector3{};
    w.z = transform()->position().z;
    return w;
}

void Paint_LineRenderer::CleanAllLine() {
    // Destruction happens at the end of the frame, so the walk sees every child.
    for (int i = 0; i < transform()->childCount(); ++i) engine::object::Destroy(transform()->GetChild(i)->gameObject());
    paintPos.clear();
    ren = nullptr;
}

void Paint_LineRenderer::StopSound() { StopHeldSound(sourceItem, playing_); }
