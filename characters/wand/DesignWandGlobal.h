// The wand workshop: its panel, stage, drag-out edge and back button. The
// back button saves the wand on the stage (the newest ten are kept) and goes
// back to where the workshop was entered from.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/ScrollRect.h"
#include "frame/MonoSingleton.h"
#include "play/MyCollButton.h"

class DW_WandStage;

class DesignWandGlobal : public MonoSingleton<DesignWandGlobal> {
public:
    static constexpr std::size_t kMaxSavedWands = 10;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<DW_WandStage> wandStage;
    // A chip dragged to the left of this object's x leaves the panel.
    engine::Ref<engine::GameObject> outBanshiTf;
    engine::Ref<MyCollButton> backBtn;

    void Start() override;
    void OnDestroy() override;

    // The back step: save the wand, write the record, go back.
    void OnBack();
    // The panel's scrolling on or off (off while a chip is dragged out of it).
    void SetPanelScrolling(bool on);
};
