/*
 * Binds name strings to the two dungeon wand components and to their members; DG_WandStage is also
 * tied to its base, MyCollButton, whose own fields are not listed here.
 */
#include "locations/islands/Registration.h"

#include "engine/asset/Registry.h"
#include "locations/islands/dungeon/DG_WandStage.h"
#include "locations/islands/dungeon/WandToys.h"

void RegisterIslands() {
    using engine::RegisterComponent;
    RegisterComponent<DG_WandStage>("DG_WandStage")
        .Base<MyCollButton>()
        .Field("baseWandObj", &DG_WandStage::baseWandObj)
        .Field("wandToys", &DG_WandStage::wandToys)
        .Field("startWandPoints", &DG_WandStage::startWandPoints);
    RegisterComponent<WandToys>("WandToys").Field("startScale", &WandToys::startScale);
}
