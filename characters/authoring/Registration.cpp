/*
 * Registers the authoring components with the engine's registry under text names, together with
 * the fields and methods listed for them. The names are separate strings, so renaming a C++ member
 * does not change the name it is registered under.
 */
#include "characters/authoring/Registration.h"

#include "characters/authoring/ChangeTouShi_Edit.h"
#include "characters/authoring/CreateTouShiEdit.h"
#include "characters/authoring/SkeletonExportLayout.h"
#include "characters/authoring/ToSavePos.h"
#include "characters/wand/DW_SaveData_Editor.h"
#include "engine/asset/Registry.h"

void RegisterAuthoringTools() {
    using engine::RegisterComponent;
    RegisterComponent<DW_SaveData_Editor>("DW_SaveData_Editor")
        .Field("wandItem", &DW_SaveData_Editor::wandItem)
        .Method("SaveList", &DW_SaveData_Editor::SaveList);
    RegisterComponent<DW_CreateWand>("DW_CreateWand");
    RegisterComponent<Ren_GUGE>("Ren_GUGE")
        .Field("transformS", &Ren_GUGE::transformS)
        .Field("JSON", &Ren_GUGE::JSON)
        .Field("sprites", &Ren_GUGE::sprites);
    RegisterComponent<MyAllSprite>("MyAllSprite");
    RegisterComponent<ToSavePos>("ToSavePos").Field("clothesType", &ToSavePos::clothesType);
    RegisterComponent<CreateTouShiEdit>("CreateTouShiEdit")
        .Field("isGlasses", &CreateTouShiEdit::isGlasses)
        .Field("touShiTypes", &CreateTouShiEdit::touShiTypes)
        .Field("backHair", &CreateTouShiEdit::backHair);
    // Registered without fields because the tool takes its whole input from the object it sits on
    // and that object's parent.
    RegisterComponent<ChangeTouShi_Edit>("ChangeTouShi_Edit");
    // spineRest overrides no start step; its ordering routine is exposed by name instead.
    RegisterComponent<spineRest>("spineRest").Method("CreTouShi", &spineRest::CreTouShi);
}
