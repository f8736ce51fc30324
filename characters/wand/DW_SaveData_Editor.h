// Authoring: turns posed template wands into chip catalogue records. The
// "存储List" button logs the JSON of four records per wand (stick, light,
// frame, stone), which the designer pastes into the catalogue text.
#pragma once

#include <vector>

#include "characters/wand/WandChipDetails.h"
#include "engine/core/Core.h"

// A whole wand as chips; no running code fills one.
struct WandData {
    WandChipDetails stick, light, stone;
    std::vector<WandChipDetails> frame;
};

class DW_SaveData_Editor : public engine::Component {
public:
    // Each with five children: stick, light, frame, stone, and an object
    // named like the light chip.
    std::vector<engine::Ref<engine::GameObject>> wandItem;
    std::vector<WandData> wandDatas;
    std::vector<WandChipDetails> wandChipDetailsList;

    void OnGUI() override;
    // Fills the scratch list from every template wand, logs its JSON and
    // clears it. A wand with fewer than five children is skipped with a log line.
    void SaveList();
};

// Placed on a wand only to mark it in the editor; it has no behaviour.
class DW_CreateWand : public engine::Component {};
