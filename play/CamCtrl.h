// A stand-alone mouse-driven mover for a camera that moves in x and z: the
// pointer's horizontal movement moves it sideways, its vertical movement in
// depth, inside the box from ldTf to ruTf; on release it coasts.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

class CamCtrl : public engine::Component {
public:
    bool canMoveCam = true;
    // Lower-left and upper-right corners of the allowed x-z area.
    engine::Ref<engine::GameObject> ldTf;
    engine::Ref<engine::GameObject> ruTf;
    engine::Vector3 lastRefPos;
    engine::Vector3 nowRefPos;
    engine::Vector3 disBetweenFrame;
    engine::Tween camMoveTween;

    // Reads mouse button 0 each frame.
    void Update() override;

private:
    // x and z held inside the corners; without both corners the move is not limited.
    engine::Vector3 Clamped(engine::Vector3 p);
    bool warnedNoCorners_ = false;
};
