/*
 * Shows the saved wands and opens the workshop on a click. Start hooks both events; the first
 * LoadSceneDone runs StartCreate, which picks a point for each saved wand and has CreateWand build
 * it from the pool. CreateWand makes the chips through DW_WandData and passes each to AddWandChip,
 * which mounts the chip or, for a light, only takes its colour.
 */
#include "locations/islands/dungeon/DG_WandStage.h"

#include "characters/wand/DW_ChipItem.h"
#include "characters/wand/DW_WandData.h"
#include "characters/wand/DW_WandStage.h"
#include "engine/math/ColorUtility.h"
#include "frame/DontDestory.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"

void DG_WandStage::Start() {
    MyCollButton::Start();
    if (MyEvent* events = MyEvent::Instance()) events->LoadSceneDone.Add(this, &DG_WandStage::StartCreate);
    OnMouseClick.Add(this, &DG_WandStage::EnterWorkshop);
}

void DG_WandStage::EnterWorkshop() {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(SceneNameType::DesignWand, true);
}

void DG_WandStage::OnDestroy() {
    // Covers a stage destroyed before any scene finished loading; otherwise StartCreate has
    // already removed the handler.
    if (MyEvent* events = MyEvent::LiveInstance()) events->LoadSceneDone.RemoveOwner(GetHandle());
    MyCollButton::OnDestroy();
}

void DG_WandStage::StartCreate(SceneNameType) {
    if (created_) return;
    // Marked before the save is looked up, so a missing save is not tried again.
    created_ = true;
    if (MyEvent* events = MyEvent::LiveInstance()) events->LoadSceneDone.RemoveOwner(GetHandle());
    SaveReadInfo* save = SaveReadInfo::Instance();
    if (!save) return;
    const std::vector<WandSaveData> wands = save->DataInfo()->createdWand;
    const int points = static_cast<int>(startWandPoints.size());
    const int count = static_cast<int>(wands.size());
    for (int i = 0; i < count; ++i) {
        // Centres the wands: 3 wands on 7 points take 2, 3 and 4. With 9 wands on 7 points the
        // index starts at -1 and ends at 7, so the first and the last wand are skipped.
        const int at = (points - count) / 2 + i;
        if (at < 0 || at >= points || !startWandPoints[at]) {
            // More wands than points: the rest have no place to stand.
            engine::LogError("DG_WandStage: no wand point " + std::to_string(at) + " for saved wand " +
                             std::to_string(i));
            continue;
        }
        WandToys* wand = CreateWand(wands[i].chipNames);
        if (!wand) continue;
        engine::Transform* t = wand->transform();
        t->SetParent(startWandPoints[at]->transform(), true);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale(wand->startScale);
    }
}

WandToys* DG_WandStage::CreateWand(const std::vector<std::string>& chipNames) {
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::GameObject* tpl = baseWandObj.Get();
    if (!pool || !tpl) {
        engine::LogError("DG_WandStage: no wand template; no wand is built");
        return nullptr;
    }
    engine::GameObject* go = pool->CreateObject(tpl, {DW_WandData::kHiddenX, 0, 0}, transform());
    if (!go) return nullptr;
    WandToys* wand = go->GetComponent<WandToys>();
    if (!wand) wand = go->AddComponent<WandToys>();
    wand->InitAll();
    // The wand stands at scale 1 while its chips are attached; StartCreate sets the rest scale
    // once the wand is on its point.
    go->transform()->SetLocalScale({1, 1, 1});
    DW_WandData* data = DW_WandData::Instance();
    for (const std::string& name : chipNames)
        if (DW_ChipItem* chip = data ? data->CreateChipItem(name) : nullptr) AddWandChip(chip, go->transform());
    return wand;
}

void DG_WandStage::AddWandChip(DW_ChipItem* chipItem, engine::Transform* parent) {
    if (!chipItem || !parent) return;
    chipItem->transform()->SetParent(parent, true);
    // A light chip does not stay on the wand: its hexColor tints the child named kLightName, then
    // the chip object is destroyed. A colour that cannot be parsed leaves the sprite as it was.
    if (chipItem->chipDetails.chipType == WandChipType::light) {
        engine::Transform* light = FindHelper::FindChild(parent, DW_WandStage::kLightName);
        engine::SpriteRenderer* sprite = light ? light->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        engine::Color colour = sprite ? sprite->color : engine::Color::White();
        if (engine::ColorUtility::TryParseHtmlString("#" + chipItem->chipDetails.hexColor, colour) && sprite)
            sprite->color = colour;
        engine::Engine::Current().Destroy(chipItem->gameObject());
        return;
    }
    chipItem->SetThisSortingOrder(chipItem->chipDetails.sortingOrder);
    chipItem->transform()->SetLocalPosition(chipItem->chipDetails.lPos);
}
