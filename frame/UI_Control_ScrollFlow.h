// A horizontal cover-flow list: entries move along a curve, grow towards the
// middle (value 0.5), fade towards the edges, wrap around endlessly and snap
// to value steps after a drag; a click brings an entry to the middle.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Curve.h"
#include "engine/ui/PointerEvents.h"
#include "frame/CallBack.h"
#include "frame/UI_Control_ScrollFlow_Item.h"

class UI_Control_ScrollFlow : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler,
                              public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> Rect;
    std::vector<engine::Ref<UI_Control_ScrollFlow_Item>> Items;
    float Width = 500;
    float MaxScale = 1;
    float StartValue = 0.1f;
    float AddValue = 0.2f;
    float VMin = 0.1f;
    float VMax = 0.9f;
    engine::AnimationCurve PositionCurve;
    engine::AnimationCurve ScaleCurve;
    engine::AnimationCurve ApaCurve;
    bool _anim = false;
    float _anim_speed = 1;
    engine::Ref<UI_Control_ScrollFlow_Item> Current;
    CallBack<UI_Control_ScrollFlow_Item*> MoveEnd;

    // Snap state: target, its sign, this frame's step, distance done and its next value.
    float AddV = 0;
    float Vk = 0;
    float CurrentV = 0;
    float Vtotal = 0;
    float VT = 0;

    float GetPosition(float v) const { return PositionCurve.Evaluate(v) * Width; }
    float GetScale(float v) const { return ScaleCurve.Evaluate(v) * MaxScale; }
    float GetApa(float v) const { return ApaCurve.Evaluate(v); }

    // Takes the entries under Rect and spreads their values from StartValue.
    void Refresh();
    // Wrap-around after a move by _v.
    void Check(float _v);
    void AnimToEnd(float k);
    void ToLaster(UI_Control_ScrollFlow_Item* item);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void Start() override;
    void Update() override;
    // Larger entries draw over smaller ones.
    void LateUpdate() override;

private:
    void DragAll(float value);
    void RaiseMoveEnd();

    engine::Vector2 start_point_;
    engine::Vector2 add_vect_;
    float lastStep_ = 0;
    std::vector<engine::Ref<UI_Control_ScrollFlow_Item>> gotoFirstItems_;
    std::vector<engine::Ref<UI_Control_ScrollFlow_Item>> gotoLaterItems_;
    std::vector<engine::Ref<UI_Control_ScrollFlow_Item>> sortValues_;
};
