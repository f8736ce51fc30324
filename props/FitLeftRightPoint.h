// On a location root: a location narrower than the screen gets its "Left"
// and "Right" bounds widened to the screen's edges and a short camera rubber
// band while it is shown.
#pragma once

#include "engine/core/Core.h"

class FitLeftRightPoint : public engine::Component {
public:
    static constexpr float kNarrowSmothDis = 0.1f;
    static constexpr float kDefaultSmothDis = 1;

    // The camera's edge rubber band while this location is shown.
    float camSmothDis = kDefaultSmothDis;
    bool isInit = false;

    // Decides once, when the location first runs.
    void Start() override;
    // Later showings take the decided rubber band again.
    void OnEnable() override;
    // A hidden location gives the camera its default band back.
    void OnDisable() override;
};
