// Steps frames with the platform mouse at a screen point, so colliders get
// their press, drag and release events as from a finger.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"

inline void MouseFrame(engine::Engine& e, engine::Vector2 screen, bool held) {
    engine::InputFeed& feed = engine::InputFeed::Get();
    feed.mousePresent = true;
    feed.mousePosition = screen;
    feed.mouseButton[0] = held;
    e.Step(1.0f / 60);
}
