/*
 * Reads posed wands from the scene and logs them as chip records in JSON. OnGUI draws the buttons,
 * and a click on the second runs SaveList, which walks wandItem, builds the records through Record
 * and gathers them in wandChipDetailsList. The child order of a wand decides which part is which,
 * so reordering children changes the chip types.
 */
#include "characters/wand/DW_SaveData_Editor.h"

#include "engine/math/ColorUtility.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ImmediateGui.h"

namespace {

// The part's sprite: the child itself or the first sprite below it.
engine::SpriteRenderer* PartSprite(engine::Transform* part) {
    return part->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

WandChipDetails Record(WandChipType type, engine::Transform* part, const engine::SpriteRenderer* sprite) {
    WandChipDetails d;
    d.chipType = type;
    // Name, position and order all come from the object that holds the sprite, which may lie below
    // the part. A stone with its own sprite is child 3 of the wand and gets sorting order 3; a
    // sprite nested as first child gets 0.
    engine::Transform* at = sprite ? sprite->transform() : part;
    d.chipName = at->gameObject()->name();
    d.lPos = at->localPosition();
    d.sortingOrder = at->GetSiblingIndex();
    return d;
}

}  // namespace

void DW_SaveData_Editor::OnGUI() {
    // "存储" saves nothing; only the list form is in use.
    engine::ImmediateGui::Button({10, 10, 160, 60}, "存储");
    if (engine::ImmediateGui::Button({10, 80, 160, 60}, "存储List")) SaveList();
}

void DW_SaveData_Editor::SaveList() {
    for (const engine::Ref<engine::GameObject>& wandRef : wandItem) {
        engine::GameObject* wand = wandRef.Get();
        if (!wand) continue;
        engine::Transform* t = wand->transform();
        if (t->childCount() < 5) {
            engine::LogError("DW_SaveData_Editor: " + wand->name() + " needs five children (stick, light, frame, stone, light name); skipped");
            continue;
        }
        engine::Transform* stick = t->GetChild(0);
        engine::Transform* light = t->GetChild(1);
        engine::Transform* frame = t->GetChild(2);
        engine::Transform* stone = t->GetChild(3);
        wandChipDetailsList.push_back(Record(WandChipType::stick, stick, PartSprite(stick)));
        engine::SpriteRenderer* lightSprite = PartSprite(light);
        WandChipDetails lightRecord = Record(WandChipType::light, light, lightSprite);
        // A light is named after the fifth child, not after its sprite object.
        lightRecord.chipName = t->GetChild(4)->gameObject()->name();
        lightRecord.hexColor = engine::ColorUtility::ToHtmlStringRGB(lightSprite ? lightSprite->color : engine::Color(1, 1, 1, 1));
        wandChipDetailsList.push_back(lightRecord);
        wandChipDetailsList.push_back(Record(WandChipType::frame, frame, PartSprite(frame)));
        wandChipDetailsList.push_back(Record(WandChipType::stone, stone, PartSprite(stone)));
    }
    engine::LogInfo(engine::ToJson(wandChipDetailsList));
    // Without this a second click would log the earlier records again, and ReadCatalogue refuses a
    // repeated name.
    wandChipDetailsList.clear();
}
