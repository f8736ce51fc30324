// A clickable scene object with the press, release and click rules of the
// collider buttons, but only the random click sound and a 2D collider added
// when the object has none.
#pragma once

#include "engine/core/Core.h"
#include "engine/event/Event.h"
#include "engine/physics/PointerHandler.h"

class MyUIBtn : public engine::Component, public engine::PointerHandler {
public:
    bool canClick = true;
    bool ignoreUI = false;
    bool clickPlaySound = true;
    float canClickDis = 0.3f;
    engine::Event<> OnMouseDown_;
    engine::Event<> OnMouseUp_;
    engine::Event<> OnMouseClick;
    // Valid while OnMouseClick is raised.
    engine::Vector3 clickPos_W;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    void Press(engine::Vector2 screenPos);
    void Release(engine::Vector2 screenPos);

private:
    engine::Vector2 downPos_;
};
