/*
 * Carries a tool copy from press to release. MouseDown() lifts it to the pointer, DragMove() keeps
 * it there, and MouseUp() settles it and asks for a container. That search ends either in a
 * container's InVessel() or in FlyBack(), which returns the tool to the bar. Press and release
 * share the scale and rotate tweens, so the release kills both before it starts its own.
 */
#include "play/ToyCollect.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Shortcuts.h"
#include "frame/MyConst.h"
#include "play/DragMoveCam.h"
#include "play/LToolsBar.h"
#include "play/LtoolGlobal.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"
#include "play/Vessel.h"

namespace {

// Only the part of a container this wide or high (of the tool's size) takes it.
constexpr float kLimitShare = 0.8f;

void SetEdgeScroll(ToyCollect& t, bool on) {
    if (DragMoveCam* edge = t.This_DragMoveCam()) edge->canMove = on;
}

bool LocationHasLeft() {
    MyGlobal* g = MyGlobal::Instance();
    engine::Transform* root = g ? g->ActiveScene_Tf() : nullptr;
    return root && root->Find("Left");
}

}  // namespace

void ToyCollect::ChangeMyTools(LToolsEnum tool) {
    lToolsEnum = tool;
    if (!this_SR) this_SR = GetComponent<engine::SpriteRenderer>();
    LtoolGlobal* global = LtoolGlobal::Instance();
    if (this_SR && global) this_SR->SetSprite(global->Prop(tool).spr);
    // The box is sized from the picture, so the sprite has to be set before this; without a
    // BoxCollider only the picture changes.
    auto* box = dynamic_cast<engine::BoxCollider*>(This_Coll());
    if (!box || !this_SR) return;
    const engine::Vector3 size = this_SR->localBounds().size();
    // Half the height as centre puts the bottom at 0: a picture 2 high gets a box from 0 to 2.
    box->SetCenter({0, size.y / 2, 0});
    box->SetSize({size.x, size.y, 1});
}

engine::Vector3 ToyCollect::PointerWorld() const {
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    MyGlobal* global = MyGlobal::Instance();
    const float z = static_cast<float>(global ? global->ondragZPos : -10);
    // Without a camera the tool keeps its x and y and only its depth changes.
    if (!cam) return {transform()->position().x, transform()->position().y, z};
    engine::Vector3 screen = engine::Input::mousePosition();
    engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, z};
}

void ToyCollect::MouseDown() {
    KillTweens();
    engine::Transform* tf = transform();
    MyGlobal* global = MyGlobal::Instance();
    if (engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr) tf->SetParent(root, true);
    rotateTween = engine::tween::Rotate(tf, {0, 0, 1}, 0.2f);
    SetThisSortingOrder(MyConst::DragAddSorting);
    scaleTween = engine::tween::Scale(tf, MyConst::dragScale, 0.1f);
    tf->SetPosition(PointerWorld());
    if (LocationHasLeft()) SetEdgeScroll(*this, true);
}

// Reads the pointer afresh instead of using touchPos_W, so the base class's offset plays no part
// here.
void ToyCollect::DragMove() {
    transform()->SetPosition(PointerWorld());
    if (::DragMoveCam* edge = This_DragMoveCam()) edge->MouseDrag();
}

void ToyCollect::MouseUp() {
    scaleTween.Kill();
    rotateTween.Kill();
    engine::Transform* tf = transform();
    scaleTween = engine::tween::Scale(tf, startScale, 0.1f);
    rotateTween = engine::tween::Rotate(tf, {0, 0, 0}, 0.2f);
    SetThisSortingOrder(0);
    SetEdgeScroll(*this, false);
    // Comes last, so that a sorting order given by a container is not reset to 0 by the settling
    // above.
    HitVessel();
}

void ToyCollect::HitVessel(engine::Vector2 rayOrigin) {
    engine::Collider* box = This_Coll();
    MyGlobal* global = MyGlobal::Instance();
    const engine::Vector2 origin = global ? global->Fit_InScreen(box, {rayOrigin.x, rayOrigin.y, 0}) : rayOrigin;
    const engine::Vector3 size = box ? box->bounds().size() : engine::Vector3{};
    std::vector<Vessel*> direct, below;
    FindVessels(origin, size * kLimitShare, direct, below);
    const engine::Vector3 dropPos{origin.x, origin.y, 0};
    // Containers below count only when nothing was hit directly. One marked onlyInclude is passed
    // over here unless its maxCount is 0.
    if (direct.empty()) {
        for (Vessel* v : below)
            if (!v->onlyInclude || v->maxCount == 0) {
                v->InVessel(this, dropPos);
                return;
            }
    }
    // Walks the titles from the end, so the last one has priority: with titles {a, b}, a direct
    // hit of kind b wins over one of kind a, whatever order FindVessels() gave. A maxCount of 0
    // rules a container out here.
    for (auto kind = hitTitles.rbegin(); kind != hitTitles.rend(); ++kind)
        for (Vessel* v : direct)
            if (v->Mytitle == *kind && v->maxCount != 0) {
                v->InVessel(this, dropPos);
                return;
            }
    FlyBack();
}

void ToyCollect::FlyBack() {
    LToolsBar* bar = LToolsBar::Instance();
    if (!bar) {
        gameObject()->SetActive(false);
        return;
    }
    // The flight can outlast both objects, so the callback tests each. The copy is switched off on
    // arrival even if the bar has gone by then.
    engine::Ref<ToyCollect> self(this);
    engine::Ref<LToolsBar> barRef(bar);
    move_Tween = engine::tween::Move(transform(), bar->transform()->position(), kFlyBackSeconds);
    move_Tween.OnComplete([self, barRef] {
        if (!self) return;
        if (barRef) barRef->PutInBar(self->lToolsEnum);
        self->gameObject()->SetActive(false);
    });
}
