// A painting area of lines: the finger draws strokes as line renderers on new
// children, inside the bounds of the painter's own collider (depth ignored).
// Leaving the bounds ends a line, coming back starts a new one; the lines
// stay until CleanAllLine.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"

class Paint_LineRenderer : public engine::Component, public engine::PointerHandler {
public:
    // A new point must lie farther than this (x and y) from the last one.
    static constexpr float kMinPointDistance = 0.1f;

    bool canDraw = true;
    // Line width in world units.
    float brushSize = 0.1f;
    engine::Color choosedColor = engine::Color::White();
    std::vector<engine::Vector3> paintPos;
    // The line being drawn; none between strokes.
    engine::Ref<engine::LineRenderer> ren;
    engine::Vector3 lastPos;
    std::shared_ptr<engine::Material> material;
    // One plays looped while the finger draws.
    std::vector<SoundType> sounds;
    engine::Ref<engine::Collider> thisColl;
    // Counted up per line, so each draws above the earlier ones.
    int sortingOrder = 0;
    engine::Ref<AudioSourceItem> sourceItem;

    // Takes the object's own 3D collider.
    void Start() override;
    // A held drawing sound stops with the painter.
    void OnDisable() override;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // The press, one drag frame and the release at explicit screen points.
    void Press(engine::Vector2 screenPos);
    void Drag(engine::Vector2 screenPos);
    void Release();

    // A new child line, drawn above the earlier ones, becomes ren.
    void CreateANewLine();
    // The pointer's world point at the painter's own depth.
    engine::Vector3 GetMousePos() const;
    engine::Vector3 GetMousePos(engine::Vector2 screenPos) const;
    // Destroys every child: all lines.
    void CleanAllLine();

private:
    void StartLineAt(engine::Vector3 p);
    void StopSound();
    SoundType playing_ = SoundType::none;
};
