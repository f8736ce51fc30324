/*
 * Runs one toolbar row through a press, drag and release. The press makes a pooled copy of the
 * tool, a long enough drag hands control to that copy, and the release either drops it, switches
 * it off or, on a row that cannot be dragged, may open a hint. The flags isHitUI and isDragOut
 * carry the gesture's state between the three calls. Separately, a hub event retires the row once
 * the saved state of its tool is no longer IsUsing.
 */
#include "play/LToolItem.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/LToolsBar.h"
#include "play/LtoolGlobal.h"
#include "play/MoveCam.h"
#include "play/ToyCollect.h"
#include "play/_MyTitleEnum.h"

namespace {

constexpr float kPressScale = 0.9f;
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.2f;
// The copy is made at the press, before it is known whether a drag follows, so it waits out here.
const engine::Vector3 kOutOfSight{-1000, 0, 0};

void SetCamCanUse(bool on) {
    if (MoveCam* cam = MoveCam::Instance()) cam->SetCanUse(on);
}

}  // namespace

void LToolItem::Start() {
    if (MyEvent* hub = MyEvent::Instance()) hub->UpdateShow_ToyCollInScene.Add(this, &LToolItem::OnUpdateShow);
}

// Parts already set are kept. The icon is the second image found, inactive ones included; with
// fewer than two it stays unset and InitMyTools skips the sprite.
void LToolItem::FindParts() {
    if (!lTool_Img) {
        std::vector<engine::Image*> images = gameObject()->GetComponentsInChildren<engine::Image>(true);
        if (images.size() >= 2) lTool_Img = images[1];
    }
    if (!lTool_Text) lTool_Text = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void LToolItem::InitMyTools(LToolsEnum tool, bool drag) {
    toolsEnum = tool;
    canDrag = drag;
    isDragOut = false;
    FindParts();
    LtoolGlobal* global = LtoolGlobal::Instance();
    if (!global) return;
    const LtoolGlobal::LtoolProp& prop = global->Prop(tool);
    if (lTool_Img) lTool_Img->SetSprite(prop.spr);
    if (lTool_Text) lTool_Text->SetText(prop.Name_Language());
}

void LToolItem::BackToPool() {
    LToolsBar* bar = LToolsBar::Instance();
    if (bar && bar->content) transform()->SetParent(bar->content->transform(), false);
    gameObject()->SetActive(false);
}

// The event names one tool, so other rows ignore it, as do inactive rows, which still hold their
// last toolsEnum. A tool still marked IsUsing keeps its row.
void LToolItem::OnUpdateShow(LToolsEnum tool) {
    if (tool != toolsEnum || !gameObject()->activeInHierarchy()) return;
    SaveReadInfo* save = SaveReadInfo::Instance();
    if (!save || save->DataInfo()->State(tool) == LToolStatesEnum::IsUsing) return;
    isDragOut = false;
    LToolsBar* bar = LToolsBar::Instance();
    if (bar) std::erase_if(bar->toolsInLBar, [this](const engine::Ref<LToolItem>& r) { return r.Get() == this; });
    BackToPool();
    if (bar) {
        bar->SetScrollCanUse(true);
        bar->Fit();
    }
    toy_TC = nullptr;
}

void LToolItem::OnMouseDown() { Press(engine::Vector2(engine::Input::mousePosition())); }
void LToolItem::OnMouseDrag() { Drag(engine::Vector2(engine::Input::mousePosition())); }
void LToolItem::OnMouseUp() { Release(); }

void LToolItem::Press(engine::Vector2 screenPos) {
    startTouchPos = screenPos;
    // A tap that ends with no drag frame between measures nothing stale.
    touchPos = startTouchPos;
    // Decided once here; Drag and Release both return on it, so the camera is neither switched off
    // nor on by such a press.
    isHitUI = LtoolGlobal::IsPointerHitTargetUI(screenPos, {"Back_Btn"});
    if (isHitUI) return;
    scaleTween.Kill();
    scaleTween = engine::tween::Scale(transform(), kPressScale, kPressSeconds);
    SetCamCanUse(false);
    LToolsBar* bar = LToolsBar::Instance();
    if (bar) bar->CloseBanshi_Coro();
    if (!canDrag) return;
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::GameObject* copy = bar && bar->toy && pool ? pool->CreateObject(bar->toy.Get(), kOutOfSight) : nullptr;
    ToyCollect* tc = copy ? copy->GetComponent<ToyCollect>() : nullptr;
    if (!tc) {
        engine::LogError("LToolItem: no \"" + std::string(LToolsBar::kToyPath) + "\" template with a ToyCollect; " +
                         std::string(engine::EnumName(toolsEnum)) + " cannot be taken out");
        if (copy) pool->MyDestory(copy);
        toy_TC = nullptr;
        return;
    }
    _MyTitleEnum kind{};
    // A pooled copy may still carry titles from an earlier use. The new one is found by matching
    // enum names, and the list stays empty when no name matches.
    tc->hitTitles.clear();
    if (engine::TryParseEnum(engine::EnumName(toolsEnum), kind)) tc->hitTitles.push_back(kind);
    toy_TC = tc;
    tc->ChangeMyTools(toolsEnum);
}

// Only rightward travel counts: from x = 200, 350 is not enough but 351 takes the tool out. That
// frame only calls MouseDown; DragMove starts with the next one.
void LToolItem::Drag(engine::Vector2 screenPos) {
    touchPos = screenPos;
    if (isHitUI || !canDrag || !toy_TC) return;
    if (isDragOut) {
        toy_TC->DragMove();
    } else if (touchPos.x - startTouchPos.x > kDragOutPixels) {
        isDragOut = true;
        toy_TC->MouseDown();
        if (LToolsBar* bar = LToolsBar::Instance()) {
            bar->SetScrollCanUse(false);
            bar->PutOutBar(toolsEnum);
        }
    }
}

// Undoes the press's scale and camera lock first, then picks the outcome.
void LToolItem::Release() {
    if (isHitUI) return;
    scaleTween.Kill();
    scaleTween = engine::tween::Scale(transform(), 1, kReleaseSeconds);
    SetCamCanUse(true);
    LToolsBar* bar = LToolsBar::Instance();
    if (bar) bar->CloseBanshi_Coro();
    if (canDrag && isDragOut) {
        isDragOut = false;
        BackToPool();
        if (bar) {
            bar->SetScrollCanUse(true);
            bar->Fit();
        }
        if (ToyCollect* tc = toy_TC.Get()) tc->MouseUp();
        toy_TC = nullptr;
    } else if (canDrag) {
        // Never dragged out, so the copy is simply switched off.
        if (ToyCollect* tc = toy_TC.Get()) tc->gameObject()->SetActive(false);
        toy_TC = nullptr;
    } else if (engine::Vector2::Distance(startTouchPos, touchPos) < kTapPixels) {
        // Measured to the last drag point: 0.3 pixels is still a tap, 1 pixel is not.
        GlobalHint::HintType type{};
        if (!engine::TryParseEnum(engine::EnumName(toolsEnum), type)) {
            engine::LogError(kNoHintType);
        } else if (showHint) {
            showHint(type);
        } else if (GlobalHint* hint = GlobalHint::Instance()) {
            hint->ShowHint(true, type, std::nullopt);
        }
    }
}
