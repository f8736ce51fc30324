// The chip catalogue: the chip templates and the catalogue records, looked up
// by name. Lives at the game scene's root so the moon palace can rebuild saved
// wands without the workshop ever having been shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/wand/WandChipDetails.h"
#include "engine/asset/Asset.h"
#include "frame/MonoSingleton.h"

class DW_ChipItem;

class DW_WandData : public MonoSingleton<DW_WandData> {
public:
    // Chip x while it waits to be placed: off every view.
    static constexpr float kHiddenX = -500.0f;
    static constexpr int kHiddenSortingOrder = -500;

    std::vector<engine::Ref<engine::GameObject>> wandChips;
    std::shared_ptr<engine::TextAsset> wandChipsData;

    // A catalogue made on first access, with no scene object to carry one,
    // takes the bundled one's templates and text.
    void Init() override;

    // Filled on first use and kept for the run.
    const std::map<std::string, engine::Ref<engine::GameObject>>& WandChipDics();
    const std::map<std::string, WandChipDetails>& WandChipDetailsDic();

    // A pooled copy of the chip template under this object, hidden at
    // (-500, 0, 0) with its catalogue record; none, with one log line, for a
    // name that the templates or the catalogue do not know.
    DW_ChipItem* CreateChipItem(const std::string& chipName);

    // A catalogue text as the authoring tool writes it; false (with one log
    // line) when it does not parse. Duplicate names keep the first record.
    static bool ReadCatalogue(const std::string& text, std::map<std::string, WandChipDetails>& out);

private:
    bool chipsRead_ = false;
    bool detailsRead_ = false;
    std::map<std::string, engine::Ref<engine::GameObject>> wandChipDics_;
    std::map<std::string, WandChipDetails> wandChipDetailsDic_;
};
