// What the canvas painter and the sprite painter share. A press on the
// painter's own collider paints a dab at the pointer; each drag frame paints
// one at the pointer and one every _brushLerpSize screen pixels along the way
// from the last position, so a fast finger leaves no gaps. The eraser colour
// paints texels back to transparent and sounds while the finger is down.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Texture.h"
#include "frame/AudioSourceItem.h"

class TexturePainter : public engine::Component, public engine::PointerHandler {
public:
    static constexpr engine::Color kEraserColor{1, 1, 1, 0};
    // One frame's drag paints at most this many interpolated dabs.
    static constexpr int kMaxLerpDabs = 16384;

    bool canDraw = true;
    // Made when the painter wakes; none when its size is unusable.
    std::shared_ptr<engine::Texture2D> MyTex;
    float _brushLerpSize = 0.5f;
    engine::Color choosedColor = engine::Color::White();
    engine::Ref<AudioSourceItem> sourceItem;
    engine::Vector2 lastPos;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // A held eraser sound stops with the painter.
    void OnDisable() override;

    // The press, one drag frame and the release at explicit screen points.
    void Press(engine::Vector2 screenPos);
    void Drag(engine::Vector2 screenPos);
    void Release();

    // One dab centred on a screen point (pixels), uploaded at once.
    void CheckPoint(engine::Vector3 pScreenPos);

    // Texels of the last upload that are not fully transparent.
    int PaintedTexels() const;

    static bool IsEraser(engine::Color c);
    // Where one frame's drag from `from` to `to` paints: the pointer first,
    // then every `step` pixels from `from`, the last landing on the pointer
    // when the distance is a whole number of steps.
    static std::vector<engine::Vector2> DragDabs(engine::Vector2 from, engine::Vector2 to, float step);

protected:
    // Sets the texels of one dab without uploading; false when the dab lies
    // outside the canvas and nothing was touched.
    virtual bool PaintDab(engine::Vector3 screenPos) = 0;
    // Around the dabs of one drag frame; a painter may gather them and set
    // each texel they cover once at the end.
    virtual void BeginDabs() {}
    virtual void EndDabs() {}
    // Cleared to transparent black and uploaded; a size the texture refuses
    // leaves MyTex none (with the texture's own log line).
    void MakeCanvas(int width, int height);
    // A screen point in the local space of `space` through the main camera;
    // false without a camera or a canvas.
    bool ScreenToCanvas(engine::Vector3 screenPos, const engine::Component* space, engine::Vector2& local) const;

private:
    void StopEraser();
    bool warnedStep_ = false;
};
