/*
 * Turns a press, drag and release on a panel tile into a chip that is placed, carried or given
 * back. The mouse handlers feed Press, Drag and Release, which share pressed_, isDragOut and the
 * chip held in chipItemGo. Press creates the hidden chip, Drag notes when the pointer leaves the
 * panel, and Release uses that to choose between the wand, a fall and the pool. Drag and Release
 * do nothing without an earlier Press.
 */
#include "characters/wand/DW_BanshiItemChip.h"

#include "characters/wand/DW_ChipItem.h"
#include "characters/wand/DW_WandData.h"
#include "characters/wand/DW_WandStage.h"
#include "characters/wand/DesignWandGlobal.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "frame/GameObjectPool.h"
#include "play/SceneProperty.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.2f;
}  // namespace

void DW_BanshiItemChip::Start() { startScale = transform()->localScale(); }

void DW_BanshiItemChip::OnMouseDown() { Press(Vector2(engine::Input::mousePosition())); }
void DW_BanshiItemChip::OnMouseDrag() { Drag(Vector2(engine::Input::mousePosition())); }
void DW_BanshiItemChip::OnMouseUp() { Release(Vector2(engine::Input::mousePosition())); }

Vector3 DW_BanshiItemChip::ToWorld(Vector2 screenPos) {
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    if (!cam) return {};
    return cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
}

void DW_BanshiItemChip::ScaleTo(Vector3 to, float seconds) {
    // A quick release would otherwise leave the shrink and the growth pulling on the same
    // transform.
    scaleTween_.Kill();
    scaleTween_ = engine::tween::Scale(transform(), to, seconds);
}

void DW_BanshiItemChip::Press(Vector2 screenPos) {
    pressed_ = true;
    isDragOut = false;
    startTouchPos_W = ToWorld(screenPos);
    touchPos_W = startTouchPos_W;
    // The target comes from the scale saved in Start, not the current one, so quick repeated
    // presses do not shrink the tile further: 1 gives 0.9 each time.
    ScaleTo(startScale * kPressedScale, kPressSeconds);
    startTouchPos = screenPos;
    touchPos = screenPos;
    CreateToyTCInstance();
}

void DW_BanshiItemChip::Drag(Vector2 screenPos) {
    if (!pressed_) return;
    touchPos = screenPos;
    touchPos_W = ToWorld(screenPos);
    if (isDragOut) {
        ToyTCDrag(touchPos_W);
        return;
    }
    DesignWandGlobal* workshop = DesignWandGlobal::LiveInstance();
    engine::GameObject* edge = workshop ? workshop->outBanshiTf.Get() : nullptr;
    // Out of the panel means left of the edge object in world x; with the edge at 4, a pointer at
    // 3.9 starts the carry. The flag then stays set until the release, so moving back right keeps
    // the chip in hand.
    if (edge && touchPos_W.x < edge->transform()->position().x) {
        isDragOut = true;
        workshop->SetPanelScrolling(false);
        startTouchPos_W = touchPos_W;
        ToyTCOutBanShi(touchPos_W);
    }
}

void DW_BanshiItemChip::Release(Vector2 screenPos) {
    if (!pressed_) return;
    pressed_ = false;
    // A release in the frame after the press has had no drag frame to follow the pointer.
    touchPos = screenPos;
    touchPos_W = ToWorld(screenPos);
    ScaleTo(startScale, kReleaseSeconds);
    if (isDragOut) {
        isDragOut = false;
        if (DesignWandGlobal* workshop = DesignWandGlobal::LiveInstance()) workshop->SetPanelScrolling(true);
        ToyTCMouseUp();
        return;
    }
    DW_ChipItem* chip = chipItemGo.Get();
    // A press at (3, 1) released at (3.1, 1.1) moved about 0.14 units and is a tap; released at
    // (3.2, 1.1) it moved about 0.22, so the unused chip goes back to the pool.
    if (Vector2::Distance(Vector2(touchPos_W), Vector2(startTouchPos_W)) < kTapDistance) {
        if (!chip) return;
        DesignWandGlobal* workshop = DesignWandGlobal::LiveInstance();
        DW_WandStage* stage = workshop ? workshop->wandStage.Get() : nullptr;
        if (!stage) {
            ToyTCCollect();
            return;
        }
        chip->SetThisSortingOrder(kDraggedSortingOrder);
        chip->transform()->SetPosition(transform()->position());
        stage->AddedWandChip(chip, false, true, false);
    } else {
        ToyTCCollect();
    }
}

void DW_BanshiItemChip::CreateToyTCInstance() {
    DW_WandData* data = DW_WandData::Instance();
    // An unknown name or a missing catalogue leaves the reference empty, which is why the later
    // steps check it.
    chipItemGo = data ? data->CreateChipItem(chipName) : nullptr;
}

void DW_BanshiItemChip::ToyTCOutBanShi(Vector3 mousePosW) {
    DW_ChipItem* chip = chipItemGo.Get();
    if (!chip) return;
    chip->SetThisSortingOrder(kDraggedSortingOrder);
    chip->transform()->SetPosition({mousePosW.x, mousePosW.y, kDraggedZ});
}

void DW_BanshiItemChip::ToyTCDrag(Vector3 mousePosW) {
    if (DW_ChipItem* chip = chipItemGo.Get()) chip->transform()->SetPosition({mousePosW.x, mousePosW.y, kDraggedZ});
}

void DW_BanshiItemChip::ToyTCMouseUp() {
    DW_ChipItem* chip = chipItemGo.Get();
    if (!chip) return;
    DesignWandGlobal* workshop = DesignWandGlobal::LiveInstance();
    DW_WandStage* stage = workshop ? workshop->wandStage.Get() : nullptr;
    engine::Collider2D* coll = stage ? stage->coll2D.Get() : nullptr;
    bool onStage = false;
    if (coll) {
        engine::Bounds b = coll->bounds();
        const Vector3 lo = b.min(), hi = b.max();
        // Only x and y are compared, as a carried chip sits at z -5; a pointer exactly on the
        // border counts as inside. Without a stage or collider the chip falls.
        onStage = touchPos_W.x >= lo.x && touchPos_W.x <= hi.x && touchPos_W.y >= lo.y && touchPos_W.y <= hi.y;
    }
    if (onStage) {
        stage->AddedWandChip(chip, true, false, false);
    } else {
        chip->DropDown();
        chipItemGo.Reset();
    }
}

void DW_BanshiItemChip::ToyTCCollect() {
    if (DW_ChipItem* chip = chipItemGo.Get())
        if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(chip->gameObject());
    chipItemGo.Reset();
}
