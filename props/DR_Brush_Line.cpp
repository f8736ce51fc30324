/*
 * Enters a brush in its box and reports clicks there. The box answers through SetChoose, so a
 * click by itself moves nothing.
 */
#include "props/DR_Brush_Line.h"

#include "engine/tween/Shortcuts.h"
#include "props/DR_MyPaint_Line.h"

void DR_Brush_Line::Start() {
    MyCollButton::Start();
    if (DR_MyPaint_Line* box = myPainter.Get()) box->brushes.emplace_back(this);
    else engine::LogWarning("DR_Brush_Line: " + gameObject()->name() + " has no myPainter");
    startLocalPos = transform()->localPosition();
    OnMouseClick.Add(this, &DR_Brush_Line::OnClick);
}

void DR_Brush_Line::OnDestroy() {
    tweener.Kill();
    MyCollButton::OnDestroy();
}

void DR_Brush_Line::OnClick() {
    isChoosed = !isChoosed;
    if (DR_MyPaint_Line* box = myPainter.Get()) box->ChooseBrush(this, isChoosed);
}

void DR_Brush_Line::SetChoose(bool choosed) {
    isChoosed = choosed;
    tweener.Kill();
    engine::Transform* t = transform();
    if (!choosed) {
        t->SetLocalPosition(startLocalPos);
        return;
    }
    engine::Vector3 p = t->localPosition();
    // Measured from the current height, so the brush must be at rest first: from y 1.0 it rises to
    // 1.2 and bobs up to 1.3.
    const float raised = p.y + kRaise;
    t->SetLocalPosition({p.x, raised, p.z});
    tweener = engine::tween::LocalMoveY(t, raised + kBob, kBobSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}
