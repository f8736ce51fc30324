// One entry of the cover-flow list: its value places, scales and fades it
// through the list's curves.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

class UI_Control_ScrollFlow;

class UI_Control_ScrollFlow_Item : public engine::Component {
public:
    engine::Ref<UI_Control_ScrollFlow> parent;
    engine::Ref<engine::GameObject> rect;
    engine::Ref<engine::Image> img;
    float v = 0;
    float sv = 0;

    void Init(UI_Control_ScrollFlow* flow);
    // Moves the value by `value` and places the entry for it.
    void Drag(float value);

private:
    engine::Vector3 p_;
    engine::Vector3 s_{1, 1, 1};
    engine::Color color_ = engine::Color::White();
};
