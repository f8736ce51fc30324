// A tool still to be found, lying in a location with a sparkle marker on it.
// A touch collects it: the tool goes into the bar's state and the record at
// once, the picture grows with a sparkle, and a star flies it to the toolbar.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "frame/LToolStatesEnum.h"
#include "frame/LToolsEnum.h"
#include "play/TouchItem.h"

class Vessel;

class ToyCollectInScene : public TouchItem {
public:
    static constexpr const char* kStarMovePath = "Effect/StarMove";
    static constexpr const char* kCollectedSuffix = "_收集到道具栏";
    static constexpr int kHolderSorting = 150;
    static constexpr int kFlyingSorting = 20;
    static constexpr float kGrowScale = 1.7f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kSparkleSeconds = 1;
    static constexpr float kStarBackSeconds = 3;

    LToolsEnum lToolsEnum = LToolsEnum::Patchment;
    // Kept unusable while the collectible lies in it.
    engine::Ref<Vessel> parentVessel;
    engine::Ref<engine::GameObject> hintObj;
    // The tool was still to be found when this started.
    bool isUnLock = false;

    // No marker and no touches while false.
    void SetCanDrag(bool canDrag) override;
    // Shows itself only while its tool is still to be found.
    void Start() override;
    // Collects now, also without a touch.
    virtual void TMouseDown();

    // ---- shared by every collectible ----
    // The centre of the sprite's bounds, else of the collider's; or the other
    // way round.
    static engine::Vector3 BoundsCentre(engine::GameObject* go, bool colliderFirst);
    // A marker from the pool at `centre` under `parent`; none without a template.
    static engine::GameObject* CreatHintObj(engine::GameObject* parent, engine::Vector3 centre);
    // Shown exactly while the tool's saved state is `state`.
    static void ShowByState(engine::GameObject* go, LToolsEnum tool, LToolStatesEnum state);
    // The record first: the tool is in the bar from now on, saved, logged,
    // and its container is free.
    static void SaveCollected(LToolsEnum tool, Vessel* parentVessel);
    // A holder named as the tool under the current location at `centre`.
    static engine::GameObject* MakeHolder(LToolsEnum tool, engine::Vector3 centre);
    // The collectible joins the holder, grows with a sparkle, and a star
    // flies it to the bar, where the tool gets its row.
    static void FlyToBar(LToolsEnum tool, engine::GameObject* holder, engine::GameObject* collectible);

private:
    void OnUpdateShow(LToolsEnum tool);
};
