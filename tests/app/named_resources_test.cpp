#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Registration.h"
#include "app/Scenario.h"
#include "engine/core/Core.h"
#include "play/MyGlobal.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;

namespace {

// The bundled world holds every resource the game's code names; a copy that
// lacks one is reported by path and kind.
TEST(NamedResources, BundledWorldHoldsEveryNamedPathAndACopyWithoutOneIsReported) {
    std::ostringstream bundled;
    EXPECT_EQ(app::ValidateNamedResources(PP_ASSETS_DIR, bundled), 0) << bundled.str();

    TempAssets copy("named_resources_");
    fs::copy(PP_ASSETS_DIR, copy.dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(copy.dir / "Resources/Effect/Smoke_UI.prefab.json");
    std::ostringstream out;
    EXPECT_EQ(app::ValidateNamedResources(copy.dir.string(), out), 1);
    EXPECT_NE(out.str().find("names a missing resource: Effect/Smoke_UI (template)"), std::string::npos) << out.str();
}

TEST(NamedResources, EveryEffectTheGameAsksForLoadsFromTheBundledWorld) {
    // Each getter loads its listed path; a missing template would log and return none.
    app::RegisterGameComponents();
    engine::Engine e;
    engine::Resources::SetAssetsRoot(PP_ASSETS_DIR);
    engine::LogSink::Get().Clear();
    MyGlobal* global = e.CreateObject("MyGlobal")->AddComponent<MyGlobal>();
    engine::GameObject* (MyGlobal::*getters[])() = {
        &MyGlobal::Smoke_Food,       &MyGlobal::UISmoke_Effect,     &MyGlobal::ChangeClothes_Effect,
        &MyGlobal::ShowSpecial_Effect, &MyGlobal::HotSmoke_Effect,  &MyGlobal::StarColor_Effect,
        &MyGlobal::SmokeChara_Effect, &MyGlobal::Smoke_HuaZhuang,   &MyGlobal::UnlockStarEffect,
    };
    for (auto getter : getters) EXPECT_NE((global->*getter)(), nullptr);
    for (const auto& line : engine::LogSink::Get().Lines())
        EXPECT_EQ(line.text.find("Resource not found"), std::string::npos) << line.text;
}

}  // namespace
