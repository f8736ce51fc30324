/*
 * Builds a scene from JSON text and checks that each reactive prop received the values written for
 * it. The component types are registered first, then the scene reader creates them by type name
 * and fills their fields by field name, turning ids into object or component references and names
 * into enum values. The root is inactive, so what is read back is what the reader wrote. The
 * fields cover numbers, flags, enums, single references and lists of references.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/Goods.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "props/sound/ClickPlaySound.h"
#include "props/sound/PlaySound_3Dbg.h"
#include "props/sound/Stage_DragPlaySound.h"
#include "props/switchers/LanguageBtnSR.h"
#include "props/switchers/PendantCollManager.h"
#include "props/switchers/PendantItem.h"
#include "props/switchers/SriteCollBtnManager.h"
#include "props/switchers/SwitchObjTime.h"
#include "props/switchers/Toys_Ablation.h"

using namespace engine;

namespace {

// The scene is loaded switched off, so no hook overwrites what the file set.
// The pictures' fields are set from the bundled elf island, whose session reads them.
TEST(ReactivePropsRegistrationTest, ASceneFileSetsTheFieldsByName) {
    // Both registrations have to precede the load, because the reader finds a component by its
    // type name. Toys comes with the play core, the props with the second call.
    RegisterPlayCore();
    RegisterProps();
    Preferences::Install(nullptr);
    Engine engine;
    // A ref points to the id of another entry: 1 and 2 are the objects A and B, while 4 is the
    // Toys component on Harp.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [{"name": "Off", "active": false, "children": [
        {"id": 1, "name": "A"}, {"id": 2, "name": "B"},
        {"name": "Turns", "components": [{"type": "SwitchObjTime", "f": {
            "objs": [{"ref": 1}, {"ref": 2}], "duration": 1.5, "nowIndex": 1}}]},
        {"name": "Choices", "components": [{"type": "SriteCollBtnManager", "f": {"trans2": [{"ref": 2}]}}]},
        {"name": "Sign", "components": [{"type": "LanguageBtnSR", "f": {"canOpen": true}}]},
        {"name": "Row", "components": [{"type": "PendantCollManager", "f": {"isclick": true, "MaxTime": 2}}]},
        {"name": "Bell", "components": [{"type": "PendantItem", "f": {"RotMax": 8, "effect": {"ref": 1}}}]},
        {"name": "Ice", "components": [{"type": "Toys_Ablation", "f": {"Ablation_DelayTime": 3, "Ablation_Time": 0.5}}]},
        {"name": "Horn", "components": [{"type": "ClickPlaySound", "f": {
            "soundType": "dezo_voiceBox", "iseffect": true, "canClickDis": 0.5}}]},
        {"id": 3, "name": "Harp", "components": [{"type": "Toys", "id": 4}, {"type": "Stage_DragPlaySound", "f": {
            "thisGoods": {"ref": 4, "type": "Toys"}, "soundType": "dezo_piano", "effect": {"ref": 1}}}]},
        {"name": "Spring", "components": [{"type": "PlaySound_3Dbg", "f": {
            "soundItem": "fountain", "sceneType": "GroundBase"}}]}]}]})");
    // The builder holds doc by reference, so doc must outlive the load, which happens further down
    // in the same function.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    // Every lookup below dereferences its result, so the test stops here if the scene could not be
    // built.
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    GameObject* a = engine.FindByPath("Off/A");
    GameObject* b = engine.FindByPath("Off/B");

    auto* turns = engine.FindByPath("Off/Turns")->GetComponent<SwitchObjTime>();
    ASSERT_NE(turns, nullptr);
    // The size is asserted, not just expected, because the next check indexes the second element.
    ASSERT_EQ(turns->objs.size(), 2u);
    // The list keeps the order of the text: the second ref, id 2, is B at index 1.
    EXPECT_EQ(turns->objs[1].Get(), b);
    EXPECT_FLOAT_EQ(turns->duration, 1.5f);
    EXPECT_EQ(turns->nowIndex, 1);
    auto* choices = engine.FindByPath("Off/Choices")->GetComponent<SriteCollBtnManager>();
    ASSERT_NE(choices, nullptr);
    ASSERT_EQ(choices->trans2.size(), 1u);
    EXPECT_EQ(choices->trans2[0].Get(), b);
    EXPECT_TRUE(engine.FindByPath("Off/Sign")->GetComponent<LanguageBtnSR>()->canOpen);
    auto* row = engine.FindByPath("Off/Row")->GetComponent<PendantCollManager>();
    EXPECT_TRUE(row->isclick);
    EXPECT_FLOAT_EQ(row->MaxTime, 2);
    auto* bell = engine.FindByPath("Off/Bell")->GetComponent<PendantItem>();
    EXPECT_FLOAT_EQ(bell->RotMax, 8);
    EXPECT_EQ(bell->effect.Get(), a);
    auto* ice = engine.FindByPath("Off/Ice")->GetComponent<Toys_Ablation>();
    EXPECT_FLOAT_EQ(ice->Ablation_DelayTime, 3);
    EXPECT_FLOAT_EQ(ice->Ablation_Time, 0.5f);
    auto* horn = engine.FindByPath("Off/Horn")->GetComponent<ClickPlaySound>();
    // The enum is written as a name in the text and arrives as its value; SoundType and
    // SceneNameType fields are both read this way.
    EXPECT_EQ(horn->soundType, SoundType::dezo_voiceBox);
    EXPECT_TRUE(horn->iseffect);
    EXPECT_FLOAT_EQ(horn->canClickDis, 0.5f) << "the button's own fields";
    auto* harp = engine.FindByPath("Off/Harp")->GetComponent<Stage_DragPlaySound>();
    // The file refers to the component as Toys, but the field is compared with what a lookup for
    // Goods finds on Harp. It therefore has to hold the component itself and not its object.
    EXPECT_EQ(harp->thisGoods.Get(), engine.FindByPath("Off/Harp")->GetComponent<Goods>());
    EXPECT_EQ(harp->soundType, SoundType::dezo_piano);
    EXPECT_EQ(harp->effect.Get(), a);
    auto* spring = engine.FindByPath("Off/Spring")->GetComponent<PlaySound_3Dbg>();
    EXPECT_EQ(spring->soundItem, SoundType::fountain);
    EXPECT_EQ(spring->sceneType, SceneNameType::GroundBase);
}

}  // namespace
