// One row of the toolbar. A press readies a copy of the tool; dragging more
// than 150 pixels to the right takes the tool out of the bar as that copy,
// which the release then drops. A tap on a hint scroll's row opens its hint.
#pragma once

#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/LToolsEnum.h"
#include "play/GlobalHint.h"

class ToyCollect;

class LToolItem : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kDragOutPixels = 150;
    static constexpr float kTapPixels = 0.5f;
    static constexpr const char* kNoHintType = "GlobalHint.HintType里不存在这个枚举";

    LToolsEnum toolsEnum = LToolsEnum::Patchment;
    engine::Ref<ToyCollect> toy_TC;
    bool canDrag = true;
    engine::Ref<engine::Image> lTool_Img;
    engine::Ref<engine::Text> lTool_Text;
    engine::Vector2 startTouchPos;
    engine::Vector2 touchPos;
    bool isDragOut = false;
    bool isHitUI = false;
    engine::Tween scaleTween;

    // Where a tap on a hint scroll's row sends its hint; unset, the hint
    // pop-ups show it. Runs without the pop-ups replace it to see the request.
    static inline std::function<void(GlobalHint::HintType)> showHint;

    // Leaves the bar when its tool is no longer in it.
    void Start() override;
    void InitMyTools(LToolsEnum toolsEnum, bool canDrag);

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // The press, one drag frame and the release at explicit screen points.
    void Press(engine::Vector2 screenPos);
    void Drag(engine::Vector2 screenPos);
    void Release();

private:
    void FindParts();
    void OnUpdateShow(LToolsEnum tool);
    // Back under the bar's content, switched off (free in the pool).
    void BackToPool();
};
