// Base of every drawn UI element: a colour, whether ray casts hit it, and a
// mesh built from its rect. The mesh is rebuilt lazily: when marked dirty or
// when the rect's size changed, in the render phase or when read. Each
// rebuild fills a vertex helper (OnPopulateMesh), then lets the enabled mesh
// modifiers on the object edit it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public Component {
public:
    Graphic() { AddKind(kGraphicKind); }
    Color color() const { return color_; }
    void SetColor(Color c);
    // A tint laid over the colour when drawing (the button transitions set
    // it), kept apart so color() reads back what game code set. It fades to
    // its target over the duration, on unscaled time when `ignoreTimeScale`;
    // without `useAlpha` the tint's alpha stays as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The tint now, part-way through a fade.
    Color tintColor() const;
    Color tintTarget() const { return tintTo_; }
    // The colour as drawn: the colour times the tint, channel by channel.
    Color drawnColor() const;
    bool raycastTarget = true;

    // The nearest enabled canvas at or above the object.
    Canvas* canvas() const;

    // The mesh as of the last rebuild; rebuilt first when dirty or resized.
    const std::vector<UIVertex>& vertices();
    const std::vector<int>& indices();
    // Asks for a rebuild (virtual: labels that derive their drawn text hook it).
    virtual void SetVerticesDirty();
    void SetAllDirty() { SetVerticesDirty(); }
    bool needsRebuild() const;
    // Rebuilds when needed; returns whether it did. With a layout pass, a
    // rect that pass saw is taken at the size it saw (see UiSystem::layoutPass).
    bool RebuildIfNeeded(std::uint64_t layoutPass = 0);
    int rebuildCount() const { return rebuildCount_; }
    // Whether the rect was laid out by that pass, so its size is the one it saw.
    bool LaidOutIn(std::uint64_t layoutPass) const;
    // Bumped by every dirty mark and every rebuild outside the render pass:
    // unchanged (with the layout pass and the graphic list) means no graphic
    // needs a rebuild that the last render pass did not do.
    static std::uint64_t changeCount() { return changes_; }

    // A hit filter after the rect test; everything inside the rect counts by default.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Runs when the object first becomes active; gives the object rect data.
    void Awake() override;
    // Registers for the render pass and marks the mesh dirty.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fills the helper (cleared before); by default one quad over the rect.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    void Rebuild();
    Vector2 RectSize(std::uint64_t layoutPass) const;

    Color color_ = Color::White();
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
    bool dirty_ = true;
    bool building_ = false;
    Vector2 builtSize_{-1, -1};
    int rebuildCount_ = 0;
    static inline std::uint64_t changes_ = 0;
    std::vector<UIVertex> mesh_;
    std::vector<int> indices_;
};

}  // namespace engine
