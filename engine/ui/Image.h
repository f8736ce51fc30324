// A picture element: a sprite (held as an asset until the render module's
// sprite type is in; none draws a plain quad), tinted by the colour, drawn
// whole or filled part-way. Horizontal and vertical fills cut the quad;
// radial fills keep the whole quad and only store their settings.
#pragma once

#include <functional>
#include <memory>

#include "engine/asset/Asset.h"
#include "engine/data/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    PP_NESTED_ENUM(Type, Simple, Sliced, Tiled, Filled);
    PP_NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top.

    const std::shared_ptr<Asset>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Asset> s);
    // Shown instead of the sprite while set (button sprite swaps), so sprite()
    // keeps reading back what game code set.
    const std::shared_ptr<Asset>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Asset> s);
    // The sprite drawn: the override when set, else the sprite.
    const std::shared_ptr<Asset>& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float f);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    // The sprite's pixel size and density, as the render module knows them.
    struct SpriteMetrics {
        Vector2 pixelSize;
        float pixelsPerUnit = 100;
    };
    using SpriteMetricsFn = std::function<bool(const Asset& sprite, SpriteMetrics& out)>;
    // Installed by the module that owns sprites; none by default.
    static void SetSpriteMetrics(SpriteMetricsFn fn);
    // The sprite's size in canvas units; false without a sprite or metrics.
    bool NativeSize(Vector2& out) const;
    // Sizes the rect to the sprite (anchors collapse to anchorMin); logs and
    // does nothing without a sprite or metrics.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Asset> sprite_;
    std::shared_ptr<Asset> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
};

}  // namespace engine
