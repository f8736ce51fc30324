// A slider: a value between minValue and maxValue (whole numbers optional)
// that raises onValueChanged when it changes. The fill rect's anchors and the
// handle's anchors follow the normalised value along the direction; a press
// or drag inside the track (the handle's or the fill's parent rect) sets the
// value from the pointer while interactable.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    PP_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

    SceneEvent<float> onValueChanged;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Clamps the value to the range read from the scene and lays out the visuals.
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
