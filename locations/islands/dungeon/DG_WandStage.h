// The moon palace's wand stage: the door to the wand workshop and the
// showcase of the saved wands, rebuilt from their chip names. A chip name the
// catalogue cannot build is left out of its wand; the rest still stand.
#pragma once

#include <string>
#include <vector>

#include "frame/SceneNameType.h"
#include "locations/islands/dungeon/WandToys.h"
#include "play/MyCollButton.h"

class DW_ChipItem;

class DG_WandStage : public MyCollButton {
public:
    engine::Ref<engine::GameObject> baseWandObj;
    engine::Ref<WandToys> wandToys;
    std::vector<engine::Ref<engine::GameObject>> startWandPoints;

    // Opens the workshop on a click and rebuilds the saved wands on the first LoadSceneDone.
    void Start() override;
    void OnDestroy() override;

    // Every saved wand, oldest first, centred among the wand points; runs once a run.
    void StartCreate(SceneNameType sceneType);
    // One wand under the stage from its chip names; none without a wand template.
    WandToys* CreateWand(const std::vector<std::string>& chipNames);
    void AddWandChip(DW_ChipItem* chipItem, engine::Transform* parent);
    void EnterWorkshop();

private:
    bool created_ = false;
};
