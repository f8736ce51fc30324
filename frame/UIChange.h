// Enlarges an interface element while the pointer is over it.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/PointerEvents.h"

class UIChange : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    static constexpr float kHoverScale = 1.2f;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};
