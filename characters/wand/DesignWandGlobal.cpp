/*
 * Wires the workshop's back button to the step that stores the staged wand's chip names in the
 * save record, writes it out and asks for the scene change. Start's listener is owned by this
 * object's handle, which OnDestroy uses to drop it again.
 */
#include "characters/wand/DesignWandGlobal.h"

#include "characters/wand/DW_WandStage.h"
#include "frame/DontDestory.h"
#include "frame/SaveReadInfo.h"

void DesignWandGlobal::Start() {
    if (MyCollButton* button = backBtn.Get())
        button->OnMouseClick.Add(this, &DesignWandGlobal::OnBack);
    else
        engine::LogError("DesignWandGlobal: no back button; the workshop cannot be left by it");
}

void DesignWandGlobal::OnDestroy() {
    if (MyCollButton* button = backBtn.Get()) button->OnMouseClick.RemoveOwner(GetHandle());
    MonoSingleton::OnDestroy();
}

void DesignWandGlobal::OnBack() {
    SaveReadInfo* save = SaveReadInfo::Instance();
    if (save) {
        WandSaveData wand;
        if (DW_WandStage* stage = wandStage.Get()) wand.chipNames = stage->ChipNames();
        std::vector<WandSaveData>& wands = save->DataInfo()->createdWand;
        // Newest goes last, so trimming takes from the front: 12 stored wands become 13 here, and
        // the first 3 are then erased.
        wands.push_back(std::move(wand));
        // Older records may hold more than the cap; keep only the newest.
        if (wands.size() > kMaxSavedWands) wands.erase(wands.begin(), wands.end() - kMaxSavedWands);
        save->CreateJson();
    }
    // Outside the save check, so the player can leave even when there is no save object.
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(SceneNameType::None, false);
}

void DesignWandGlobal::SetPanelScrolling(bool on) {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(on);
}
