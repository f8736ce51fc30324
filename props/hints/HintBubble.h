// A thought bubble that pops up over an object now and then: it pops in,
// breathes between the minMaxScale ends, stays duration seconds, shrinks
// away and pauses spacing seconds, over and over while the object is
// enabled. The loop runs on the persistent host; disabling shrinks the
// bubble and ends it.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "frame/CallBack.h"

class HintBubble : public engine::Component {
public:
    static constexpr float kStartWindow = 3;
    static constexpr float kPopInSeconds = 0.4f;
    static constexpr float kBreathSeconds = 1;
    static constexpr float kShrinkSeconds = 0.3f;

    // (min, max) pairs.
    engine::Vector2 duration{6, 8};
    engine::Vector2 spacing{2, 3};
    engine::Vector2 minMaxScale{0.9f, 1.1f};
    CallBack<> onShowHint;
    CallBack<> onHideHint;
    engine::Ref<engine::GameObject> hintBubble;
    engine::Coroutine bubbleCoro;
    engine::Tween bubbleScaleTween;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Restarts the loop, which first waits `delayHint` seconds; a shown
    // bubble keeps breathing meanwhile.
    virtual void ShowHint(float delayHint);
    // Ends the loop and shrinks the bubble from where it is.
    virtual void HideHint(CallBack<> onFin);

protected:
    virtual void PopIn();
    virtual void Shrink();

private:
    static engine::Routine Loop(engine::Ref<HintBubble> self, float delayHint);
    engine::Transform* Bubble() const { return hintBubble ? hintBubble->transform() : nullptr; }
};
