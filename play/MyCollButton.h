// Base of clickable scene objects that are not picked up. Driven by the
// engine's collider press and release events; a click is a release less than
// canClickDis world units from the press, both points converted through the
// main camera at the release, so a camera move in between does not count.
#pragma once

#include "engine/core/Core.h"
#include "engine/event/Event.h"
#include "engine/physics/PointerHandler.h"
#include "frame/SoundType.h"

class MyCollButton : public engine::Component, public engine::PointerHandler {
public:
    SoundType sounds = SoundType::click1;
    bool canClick = true;
    bool isOne = false;
    bool ignoreUI = false;
    bool clickPlaySound = true;
    float canClickDis = 0.3f;
    engine::Event<> OnMouseDown_;
    engine::Event<> OnMouseUp_;
    engine::Event<> OnMouseClick;
    // Valid while OnMouseClick is raised.
    engine::Vector3 clickPos_W;
    engine::Vector2 mouseDownPos;

    // Adds a 3D box collider when the object has no collider at all.
    void Start() override;
    // Drops every listener of the three events.
    void OnDestroy() override;

    void OnMouseDown() override;
    void OnMouseUp() override;

    // The press and release with an explicit screen point.
    void Press(engine::Vector2 screenPos);
    void Release(engine::Vector2 screenPos);
};
