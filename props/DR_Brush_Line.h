// One brush of the wall's box: a click chooses it (it rises and bobs) or,
// when it is already chosen, lowers it and switches drawing off.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "play/MyCollButton.h"

class DR_MyPaint_Line;

class DR_Brush_Line : public MyCollButton {
public:
    static constexpr float kRaise = 0.2f;
    static constexpr float kBob = 0.1f;
    static constexpr float kBobSeconds = 0.7f;

    engine::Ref<DR_MyPaint_Line> myPainter;
    float brushSize = 0.1f;
    engine::Color color = engine::Color::White();
    engine::Vector3 startLocalPos;
    engine::Tween tweener;
    bool isChoosed = false;

    // The click button's start, then joins its box.
    void Start() override;
    void OnDestroy() override;
    // Chosen: raised and bobbing without end; not chosen: back at its place.
    virtual void SetChoose(bool choosed);

private:
    void OnClick();
};
