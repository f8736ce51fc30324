/*
 * Checks which background music plays while a location is open. Sounds are pushed onto and taken
 * off a stack kept for the location: the top one plays, and the location's own music returns when
 * the stack is empty. The fixture adds the stack component to two locations, and the tests switch
 * between locations, wait for the fade and read the current music. The last test drives the same
 * stack through the operation registry, by names and JSON.
 */
#include "frame/SceneMusicGlobal.h"

#include "engine/asset/Operations.h"
#include "frame/SwitchRegistration.h"
#include "tests/frame/SwitchWorld.h"

namespace {

class SceneMusicGlobalStack : public SwitchWorld {
protected:
    void SetUp() override {
        SwitchWorld::SetUp();
        // Set before Boot so that the hook is in place for every location built afterwards. Only
        // these two roots get the component, one with music of its own and one without.
        decorate = [](engine::GameObject* root, SceneNameType type) {
            if (type == SceneNameType::ElvesHole || type == SceneNameType::DesignWand)
                root->AddComponent<SceneMusicGlobal>();
        };
        Boot();
    }
    // Music changes fade out and in over 0.5 s each.
    std::string MusicAfterFade() {
        // Fading out and in takes 1.0 s together, and the extra 0.1 s makes sure the new music has
        // settled.
        e.StepSeconds(1.1f);
        return Music();
    }
};

TEST_F(SceneMusicGlobalStack, TopOfTheStackPlaysThenTheLocationMusic) {
    Switch(SceneNameType::ElvesHole, true);
    SceneMusicGlobal* music = SceneMusicGlobal::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject(), RootOf(SceneNameType::ElvesHole));
    EXPECT_EQ(music->defSoundBg, SoundType::ElvesHole_Bg);
    EXPECT_EQ(MusicAfterFade(), "ElvesHole_Bg");

    music->AddMusicSound(SoundType::water);
    music->AddMusicSound(SoundType::drink);
    EXPECT_EQ(MusicAfterFade(), "drink");
    // Adding a sound that is already there neither moves it to the top nor stores it twice.
    music->AddMusicSound(SoundType::water);  // already below the top
    EXPECT_EQ(music->musicSounds, (std::vector<SoundType>{SoundType::water, SoundType::drink}));
    EXPECT_EQ(MusicAfterFade(), "drink");
    // Taking away a lower sound leaves the top and the music unchanged; only when drink goes too
    // does the stack run empty.
    music->RemoveMusicSound(SoundType::water);
    EXPECT_EQ(MusicAfterFade(), "drink") << "the top, not the location music";
    music->RemoveMusicSound(SoundType::drink);
    EXPECT_EQ(MusicAfterFade(), "ElvesHole_Bg");
}

TEST_F(SceneMusicGlobalStack, ReenteringPlaysTheStacksTopAfterCloseLoading) {
    Switch(SceneNameType::ElvesHole, true);
    SceneMusicGlobal::Instance()->AddMusicSound(SoundType::water);
    Switch(SceneNameType::None, false);
    EXPECT_EQ(SceneMusicGlobal::Instance(), nullptr) << "cleared when its location is left";
    // The component of the first visit is no longer the instance, yet water plays again, so the
    // stacked sounds must outlast a visit.
    Switch(SceneNameType::ElvesHole, true);
    EXPECT_EQ(MusicAfterFade(), "water");
}

TEST_F(SceneMusicGlobalStack, LocationWithoutOwnMusicFallsBackToNone) {
    Switch(SceneNameType::DesignWand, true);
    SceneMusicGlobal* music = SceneMusicGlobal::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->defSoundBg, SoundType::none);
    music->AddMusicSound(SoundType::water);
    EXPECT_EQ(MusicAfterFade(), "water");
    // With no location music to return to, the test asks only that water has stopped.
    music->RemoveMusicSound(SoundType::water);
    e.StepSeconds(1.1f);
    EXPECT_NE(Music(), "water");
}

}  // namespace

namespace {

TEST_F(SceneMusicGlobalStack, TheRunnerReachesTheCurrentLocationsStackByType) {
    // Makes the stack's type and operations known to the registry; the lookups below depend on it.
    RegisterFrameSwitch();
    auto& ops = engine::OperationRegistry::Get();
    EXPECT_EQ(ops.Singleton("SceneMusicGlobal", true), nullptr) << "none outside a location that has one";
    Switch(SceneNameType::ElvesHole, true);
    // The lookup follows the current instance, so it gives null before the switch and the
    // location's own component after it.
    engine::Component* stack = ops.Singleton("SceneMusicGlobal", true);
    ASSERT_EQ(stack, SceneMusicGlobal::Instance());
    engine::Json result, sounds;
    bool returns = false;
    std::string error;
    // Arguments travel as a JSON array with the enum member given by name, and the call reports
    // failure through its return value and error text.
    ASSERT_TRUE(ops.Call(*stack, "AddMusicSound", engine::Json::array({"drink"}), result, returns, error)) << error;
    EXPECT_EQ(MusicAfterFade(), "drink");
    // Reading the field gives the sounds back as names too, so the result has the same form as the
    // argument.
    ASSERT_TRUE(ops.Read(*stack, "musicSounds", sounds));
    EXPECT_EQ(sounds, engine::Json::array({"drink"}));
    ASSERT_TRUE(ops.Call(*stack, "RemoveMusicSound", engine::Json::array({"drink"}), result, returns, error)) << error;
    EXPECT_EQ(MusicAfterFade(), "ElvesHole_Bg");
}

}  // namespace
