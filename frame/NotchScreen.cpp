/*
 * Polls the screen orientation each frame and, on a change, picks the matching viewport and raises
 * onScreenRotate with it. Each landscape side has its own rectangle, worked out from the safe area
 * when first asked for and reused afterwards.
 */
#include "frame/NotchScreen.h"

namespace {
constexpr engine::Rect kUnset{0, 0, 0, 0};
}

void NotchScreen::Init() {
    nowCamRect = engine::Rect(0, 0, 1, 1);
    engine::object::DontDestroyOnLoad(gameObject());
}

void NotchScreen::Update() {
    int orientation = engine::Screen::orientation();
    if (orientation == screenOrientation) return;
    screenOrientation = orientation;
    if (orientation == kLandscapeRight) nowCamRect = LandScapeRightRect();
    else if (orientation == kLandscapeLeft) nowCamRect = LandScapeLeftRect();
    // Raised for orientations other than the two landscape ones as well; those pass on the last
    // rectangle, at first the full (0, 0, 1, 1).
    onScreenRotate.Raise(nowCamRect);
}

engine::Rect NotchScreen::LandScapeLeftRect() {
    if (_landScapeLeftRect == kUnset) {
        float w = static_cast<float>(engine::Screen::width());
        if (w <= 0) {
            engine::LogWarning("NotchScreen: screen width is 0; keeping the full viewport");
            // Returned without being stored, so a later call measures again.
            return {0, 0, 1, 1};
        }
        _landScapeLeftRect = engine::Rect(engine::Screen::safeArea().x / w, 0, 1, 1);
    }
    return _landScapeLeftRect;
}

engine::Rect NotchScreen::LandScapeRightRect() {
    if (_landScapeRightRect == kUnset) {
        float w = static_cast<float>(engine::Screen::width());
        if (w <= 0) {
            engine::LogWarning("NotchScreen: screen width is 0; keeping the full viewport");
            return {0, 0, 1, 1};
        }
        engine::Rect safe = engine::Screen::safeArea();
        // A safe area from 0 to 2280 on a screen 2400 wide gives a width of 0.95.
        _landScapeRightRect = engine::Rect(0, 0, (safe.x + safe.width) / w, 1);
    }
    return _landScapeRightRect;
}
