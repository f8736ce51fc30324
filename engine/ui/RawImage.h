// A texture element: a texture (held as an asset until the render module's
// texture type is in), tinted by the colour, showing the uv rect of it.
#pragma once

#include <memory>

#include "engine/asset/Asset.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Asset>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Asset> t);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Asset> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
