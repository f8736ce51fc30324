// Shared helpers of the physics tests: a renderer with set bounds and a
// component that records the collider pointer events it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace physics_test {

class BoundsRenderer : public engine::Renderer {
public:
    engine::Bounds local;
    engine::Bounds localBounds() const override { return local; }
};

// Appends "<object>:<event>" to a shared log.
class PointerProbe : public engine::Component, public engine::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    bool hover = true;  // also record enter/over/exit

    void OnMouseDown() override { Put("Down"); }
    void OnMouseDrag() override { Put("Drag"); }
    void OnMouseUp() override { Put("Up"); }
    void OnMouseUpAsButton() override { Put("Click"); }
    void OnMouseEnter() override { PutHover("Enter"); }
    void OnMouseOver() override { PutHover("Over"); }
    void OnMouseExit() override { PutHover("Exit"); }

private:
    void Put(const char* what) {
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void PutHover(const char* what) {
        if (hover) Put(what);
    }
};

}  // namespace physics_test
