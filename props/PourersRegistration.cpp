/*
 * Lists the pourers, soup pots, spoons and layered food for the component registry, one chained
 * call per class. Each chain starts from the class's registered name, names a base where one is
 * given, and then pairs strings with member pointers. The compiler checks the pointers but not the
 * strings, so renaming a member in C++ breaks the build here while its registered name stays as it
 * was.
 */
#include "engine/asset/Registry.h"
#include "play/Food.h"
#include "play/Vessel.h"
#include "props/Registration.h"
#include "props/pourers/ColorOfSoup.h"
#include "props/pourers/ColorSoupVessel.h"
#include "props/pourers/JuiceFruit.h"
#include "props/pourers/JuiceMachine.h"
#include "props/pourers/Kettle.h"
#include "props/pourers/PotColor.h"
#include "props/pourers/SpoonItem.h"
#include "props/pourers/StackFood_FoodItem.h"
#include "props/pourers/StackFood_StackTarget.h"
#include "props/pourers/Topple.h"
#include "props/pourers/WaterMechine.h"
#include "props/pourers/WaterPool.h"
#include "props/pourers/soupVessel.h"

// Registers the pourers, soup pots, spoons and layered food.
void RegisterPourers() {
    using engine::RegisterComponent;
    // The strings repeat the C++ spelling letter for letter, capitals included; they are separate
    // literals and don't follow a rename.
    RegisterComponent<Kettle>("Kettle")
        .Field("waterName", &Kettle::waterName)
        .Field("dragSoundType", &Kettle::dragSoundType)
        .Field("foodEnums", &Kettle::foodEnums);
    // DragRotate_Z is a field of Topple here, unrelated to the DragRotate component registered
    // with the rotators.
    RegisterComponent<Topple>("Topple")
        .Field("dragRotateTf", &Topple::dragRotateTf)
        .Field("DragRotate_Z", &Topple::DragRotate_Z)
        .Field("holdDuration", &Topple::holdDuration)
        .Field("hitEnum", &Topple::hitEnum);
    RegisterComponent<WaterMechine>("WaterMechine")
        .Field("waterName", &WaterMechine::waterName)
        .Field("water_Tf", &WaterMechine::water_Tf);
    RegisterComponent<WaterPool>("WaterPool")
        .Field("water", &WaterPool::water)
        .Field("pool", &WaterPool::pool)
        .Field("isOpenWater", &WaterPool::isOpenWater);
    // Vessel is named as the base, so only the members added by JuiceMachine are listed.
    RegisterComponent<JuiceMachine>("JuiceMachine")
        .Base<Vessel>()
        .Field("juiceSR", &JuiceMachine::juiceSR)
        .Field("juiceKettleVessel", &JuiceMachine::juiceKettleVessel)
        .Field("nowJuiceType", &JuiceMachine::nowJuiceType)
        .Field("juiceInfos", &JuiceMachine::juiceInfos);
    RegisterComponent<JuiceFruit>("JuiceFruit").Field("juiceFruitType", &JuiceFruit::juiceFruitType);

    RegisterComponent<PotColor>("PotColor").Field("water", &PotColor::water).Field("startcolor", &PotColor::startcolor);
    // Adds no fields or methods to those of Vessel, yet needs its own entry to be known by its own
    // name.
    RegisterComponent<ColorOfSoup>("ColorOfSoup").Base<Vessel>();
    // The only class in this function that registers a method as well as fields.
    RegisterComponent<SpoonItem>("SpoonItem")
        .Field("ColorEnums", &SpoonItem::ColorEnums)
        .Field("IsSoup", &SpoonItem::IsSoup)
        .Method("EatFood", &SpoonItem::EatFood);
    // Registered by name alone, without a base, unlike ColorSoupVessel below, which names Vessel.
    RegisterComponent<soupVessel>("soupVessel");
    RegisterComponent<ColorSoupVessel>("ColorSoupVessel")
        .Base<Vessel>()
        .Field("hotSmokePart", &ColorSoupVessel::hotSmokePart)
        .Field("soup_SR", &ColorSoupVessel::soup_SR)
        .Field("soupColor", &ColorSoupVessel::soupColor);
    RegisterComponent<StackFood_FoodItem>("StackFood_FoodItem")
        .Base<Food>()
        .Field("stackedFoodSpr", &StackFood_FoodItem::stackedFoodSpr)
        .Field("stackedMoveY", &StackFood_FoodItem::stackedMoveY);
    // Both layered-food classes name Food as their base; this one is the target and holds its own
    // height and parent fields.
    RegisterComponent<StackFood_StackTarget>("StackFood_StackTarget")
        .Base<Food>()
        .Field("nextFoodY", &StackFood_StackTarget::nextFoodY)
        .Field("stackedFoodPar", &StackFood_StackTarget::stackedFoodPar);
}
