/*
 * Enters locations one after another in a booted scene and reads whether the back button is
 * switched on, then repeats the visit without a button. The UI component finds its button during
 * the frame after it is attached, so both tests step once before relying on it.
 */
#include <gtest/gtest.h>

#include "frame/Back_Btn.h"
#include "play/MyUI.h"
#include "tests/play/PlayWorld.h"

namespace {

class MyUITest : public PlayWorld {};

TEST_F(MyUITest, TheBackButtonHidesInListedLocations) {
    Boot();
    Global()->hideBackBtnScenes = {SceneNameType::SelectRoom, SceneNameType::StartGame};
    engine::GameObject* ui = Obj("UI");
    engine::GameObject* btn = Obj("Back_Btn", ui);
    btn->AddComponent<Back_Btn>();
    ui->AddComponent<MyUI>();
    e.Step(1.0f / 60);
    ASSERT_TRUE(MyUI::Instance()->backBtn);
    // Shown and hidden alternate, so the button has to come back after being hidden as well as
    // disappear.
    const std::pair<SceneNameType, bool> cases[] = {
        {SceneNameType::Dungeon, true},
        {SceneNameType::SelectRoom, false},
        {SceneNameType::DragonDen, true},
        {SceneNameType::StartGame, false},
    };
    for (const auto& [location, shown] : cases) {
        EnterAndStep(location);
        EXPECT_EQ(btn->activeSelf(), shown) << engine::EnumName(location);
    }
}

TEST_F(MyUITest, WithoutABackButtonItOnlyWarns) {
    Boot();
    Obj("UI")->AddComponent<MyUI>();
    e.Step(1.0f / 60);
    EXPECT_TRUE(Logged("Back_Btn", engine::LogLevel::Warning));
    EnterAndStep(SceneNameType::Dungeon);
    // Nothing is expected after this call; the test passes if it returns with no button stored.
    MyUI::Instance()->ShowHideBackBtn(false);
}

}  // namespace
