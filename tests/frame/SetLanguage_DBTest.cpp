/*
 * Checks that a sign's armature slot switches to the display index of the system language, but
 * only after a short wait. The component is configured on an inactive object, then time is stepped
 * to just before and just after the switch.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/media/ArmatureData.h"
#include "frame/DontDestory.h"
#include "frame/SetLanguage_DB.h"

using namespace engine;

namespace {

TEST(SetLanguage_DBTest, SetsTheSlotDisplayByLanguageAfterASettlingWait) {
    for (const char* lang : {"Chinese", "English"}) {
        Engine engine;
        Preferences::Install(nullptr);
        AppInfo::Get().systemLanguage = lang;
        DontDestory::ResetIszhCache();
        auto data = ArmatureData::Create("sign", {{"idle", 1.0f, 0}});
        ArmatureBoneInfo root;
        root.name = "root";
        data->bones = {root};
        data->slots = {{"title", 0, 3}};
        GameObject* o = engine.CreateObject("Sign");
        o->SetActive(false);
        auto* arm = o->AddComponent<ArmatureComponent>();
        arm->SetArmatureData(data);
        auto* lang_ = o->AddComponent<SetLanguage_DB>();
        lang_->slotName = "title";
        // Both indices differ from the slot's starting 0, so an untouched slot cannot pass for
        // either language.
        lang_->index_CH = 2;
        lang_->index_EN = 1;
        o->SetActive(true);
        // The two readings, at 0.15 and 0.25 seconds, bracket the moment of the switch.
        engine.StepSeconds(0.15f);
        EXPECT_EQ(arm->armature().GetSlot("title")->displayIndex(), 0) << lang;
        engine.StepSeconds(0.1f);
        EXPECT_EQ(arm->armature().GetSlot("title")->displayIndex(), std::string(lang) == "Chinese" ? 2 : 1) << lang;
    }
    // Language and cache outlive the engine, so they are put back for later tests.
    AppInfo::Get().systemLanguage = "English";
    DontDestory::ResetIszhCache();
}

}  // namespace
