// A canvas: the root of a tree of UI elements and how it meets the screen.
// A screen overlay covers the screen in pixel units; a screen-camera canvas
// is placed in front of its camera, covering the camera's view, so that world
// rays (and 3D colliders on its elements) line up with what is drawn; a world
// canvas stays where its transform puts it. The UI layer re-places screen
// canvases each frame before input and at once when the camera is set.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Enum.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    Canvas() { AddKind(kCanvasKind); }
    PP_NESTED_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Distance in front of the camera of a screen-camera canvas, in world units.
    float planeDistance = 100;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float referencePixelsPerUnit = 100;

    // The camera of a screen-camera canvas, or the event camera of a world
    // canvas. Set directly it takes effect at the next placement (before the
    // next input phase); SetWorldCamera places the canvas at once.
    Ref<Camera> worldCamera;
    void SetWorldCamera(Camera* cam);
    // Screen pixels per canvas unit; set by a canvas scaler on the same object.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    // The topmost enabled canvas above this one, or this one.
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // True when screen points meet this canvas without a camera: an overlay,
    // or a screen-camera canvas that has no camera.
    bool drawsAsOverlay() const;
    // The camera through which screen points reach the canvas: none for an
    // overlay; the world camera, or for a world canvas without one the main camera.
    Camera* EventCamera() const;

    // Covers the screen (overlay) or the camera's view (screen camera); one
    // canvas unit is (view height / screen height) × scale factor world units.
    // Nested canvases and world canvases are left where they are.
    void Place();

    // Scalers, placement, rect layout and mesh rebuilds of every canvas, now.
    static void ForceUpdateCanvases();

    // Runs when the object first becomes active; gives the object rect data.
    void Awake() override;
    // Registers with the UI layer and places the canvas at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
