// The scene-wide touch dispatcher: each frame it hands every finger the
// nearest free item under it, drives held items and releases them. So far
// only the fields the camera reads; the dispatch comes with the touch items.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"

class TouchItem;

class TouchFrame : public MonoSingleton<TouchFrame> {
public:
    std::vector<engine::Ref<TouchItem>> pressedTouchItems;
    // Fingers holding items; the camera and characters read it.
    int fingerCount = 0;
    // Edge-scroll zones in screen pixels, set when the dispatcher starts.
    float left_Area_S = 0, right_Area_S = 0, centerX_S = 0;
    int touchCount = 0;
    bool allTouchCanUse = true;
    bool touchItemCanUse = true;
};
