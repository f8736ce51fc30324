// The copy of a tool dragged out of the toolbar. It follows the pointer and
// on release fits only a container of the tool's own kind; anywhere else it
// flies back into the bar.
#pragma once

#include "frame/LToolsEnum.h"
#include "play/Goods.h"

class ToyCollect : public Goods {
public:
    static constexpr float kFlyBackSeconds = 0.3f;

    LToolsEnum lToolsEnum = LToolsEnum::Patchment;

    // Takes the tool's picture; the box collider stands on the picture's bottom edge.
    void ChangeMyTools(LToolsEnum toolsEnum);

    void DragMove() override;
    void MouseDown() override;
    void MouseUp() override;
    void HitVessel(engine::Vector2 rayOrigin) override;
    using Goods::HitVessel;

private:
    // The pointer's world point at the drag depth.
    engine::Vector3 PointerWorld() const;
    void FlyBack();
};
