// Drags its object with the mouse from a press on its collider.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"

class ModelDrag : public engine::Component, public engine::PointerHandler {
public:
    enum class Dimensionality { _2D = 0, _3D = 1 };

    Dimensionality dimensionality = Dimensionality::_2D;
    engine::Vector3 offset;
    bool isClick = false;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};
