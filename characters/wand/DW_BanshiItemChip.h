// A chip tile in the workshop's panel. A tap puts its chip on the wand at once
// with smoke; a drag past the panel's edge carries the chip, and a release
// over the stage flies it onto the wand, elsewhere lets it fall away; a drag
// that stays in the panel only scrolls it.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"
#include "engine/tween/Tween.h"

class DW_ChipItem;

class DW_BanshiItemChip : public engine::Component, public engine::PointerHandler {
public:
    // World units the pointer may move between press and release for a tap.
    static constexpr float kTapDistance = 0.2f;
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kDraggedZ = -5.0f;
    static constexpr int kDraggedSortingOrder = 5;

    std::string chipName;
    engine::Color color = engine::Color::White();
    engine::Vector2 startTouchPos;
    engine::Vector2 touchPos;
    bool isDragOut = false;
    bool isHitUI = false;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 startTouchPos_W;
    engine::Vector3 touchPos_W;
    engine::Ref<DW_ChipItem> chipItemGo;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // The gesture with explicit screen points.
    virtual void Press(engine::Vector2 screenPos);
    virtual void Drag(engine::Vector2 screenPos);
    virtual void Release(engine::Vector2 screenPos);

    virtual void CreateToyTCInstance();
    virtual void ToyTCOutBanShi(engine::Vector3 mousePosW);
    virtual void ToyTCDrag(engine::Vector3 mousePosW);
    virtual void ToyTCMouseUp();
    virtual void ToyTCCollect();

private:
    static engine::Vector3 ToWorld(engine::Vector2 screenPos);
    void ScaleTo(engine::Vector3 to, float seconds);
    engine::Tween scaleTween_;
    bool pressed_ = false;
};
