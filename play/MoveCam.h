// Camera panning: the camera follows one finger on empty space one to one,
// resists past the location's "Left" and "Right" like a rubber band, snaps
// back when let go past an end and coasts on when flicked. Its height follows
// the location's optional "CamPath". The touch dispatcher offers it the
// touches no movable item took; it drives the pan itself each frame.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"

class MoveCam : public MonoSingleton<MoveCam> {
public:
    // Below 1 while the camera is pulled past an end.
    float moveScale = 1;
    // How far (world units) the camera may be pulled past an end.
    float smothDis = 1;
    engine::Vector3 lastRefPos;
    engine::Vector3 nowRefPos;
    // lastRefPos.x - nowRefPos.x of the last frame that moved the camera.
    float disBetweenFrame = 0;
    // The running rebound or coast; set from a release until the next accepted touch.
    std::optional<engine::Tween> camTween;
    bool canUse = false;
    // When false, touches over the interface neither start nor drive panning.
    bool ignoreUI = false;
    int fingerID = -1;
    // Transforms are held through their objects' handles.
    engine::Ref<engine::GameObject> _camPath_Tf;
    std::vector<engine::Ref<engine::GameObject>> camPathPoints;

    // Subscribes to LoadSceneDone (takes the location's path, re-evaluates
    // panning) and GetMyData (camera height back to 0).
    void Start() override;
    // Drives the pan of fingerID; releases it once no touch is left.
    void Update() override;

    // Offered by the touch dispatcher: a new touch no movable item took, and
    // every ending touch.
    void TouchDown(const engine::Touch& touch);
    void TouchUp(const engine::Touch& touch);
    // Ends panning now: a rebound when pulled past an end, else a coast.
    void ForceTouchUp();
    // True pans only where the current location has "Left"; false stops it.
    void SetCanUse(bool canUse);
    void SetIgnoreUI(bool isIgnoreUI) { ignoreUI = isIgnoreUI; }

    // The path, or none; a path without points counts as none.
    engine::Transform* camPath_Tf() const;
    // Stores the path and rebuilds its points from the children, in child order.
    void SetCamPath_Tf(engine::Transform* path);

    // The path's height at the main camera's x; the camera's y without a path.
    float GetYPosInLine();
    // Outside the path's span the nearer end point's height holds.
    float GetYPosInLine(float camPosX_W);

    // The current location's "Left" x, "Right" x and half the view width;
    // false while either bound is missing.
    static bool PanRange(float& left, float& right, float& half);
    // A screen point in world units through MyGlobal.referenceCamera, which
    // never moves, so the point does not shift while the main camera pans.
    static engine::Vector3 RefWorldPoint(engine::Vector2 screen);

private:
    void OnLoadSceneDone(SceneNameType location);
    void OnGetMyData();
    void Rebound();
    void Coast();
};
