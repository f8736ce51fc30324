/*
 * Checks the props that make sound: instruments that play when tapped or held, stage instruments
 * that put their track on a shared music stack, and a prop that loops a background sound. Results
 * are read from the AudioManager's channels for what sounds now, from the trace for what was
 * started or stopped, and from the analytics names for counted taps. The stage tests build on the
 * same fixture and add a floor and the music stack. Time moves only when a test or helper advances
 * it, so the waits between steps are part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/Particles.h"
#include "frame/MyEvent.h"
#include "frame/SceneMusicGlobal.h"
#include "props/Registration.h"
#include "props/sound/ClickPlaySound.h"
#include "props/sound/PlaySound_3Dbg.h"
#include "props/sound/Stage_DragPlaySound.h"
#include "tests/characters/BodyPartsWorld.h"

namespace {

class SoundPropsTest : public BodyPartsWorld {
protected:
    void SetUp() override {
        BodyPartsWorld::SetUp();
        RegisterSoundProps();
        for (const char* clip : {"dezo_piano", "dezo_guitar", "dezo_drum", "fountain"})
            assets->Clip(std::string("Sounds/") + clip, 60);
        // A fresh manager registers the clips present now.
        engine::object::DestroyImmediate(AudioManager::Instance()->gameObject());
        // The clips are registered first, then the old manager is destroyed, and this call, whose
        // result is dropped, brings up the new one before the test body runs.
        AudioManager::Instance();
        GroundLine(-3);
    }

    // Channels playing the clip now, and how many of them loop.
    static int Sounding(const std::string& clip, bool loopedOnly = false) {
        int n = 0;
        for (const auto& ref : AudioManager::Instance()->SourceItems) {
            AudioSourceItem* item = ref.Get();
            engine::AudioSource* src = item ? item->audioSource.Get() : nullptr;
            // A channel counts only while its source is playing, so a stopped one that still
            // carries the clip's name is left out. A non-null src implies a non-null item, which
            // is why item is not tested again.
            if (src && src->isPlaying() && item->audioname == clip && (!loopedOnly || src->loop)) ++n;
        }
        return n;
    }
    // Counts trace records rather than live channels, so it also sees sounds that have already
    // ended. The trace grows until it is cleared: a test that wants the operations of one step
    // must clear it before that step.
    static int Ops(const std::string& clip, const std::string& op) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            n += r.value("clip", "") == clip && r.value("op", "") == op;
        return n;
    }

    // An instrument toy at pos that a hand can hold.
    template <class T>
    T* Instrument(const std::string& name, engine::Vector3 pos) {
        // The sound component goes on the same object as the Toys, so tests can get from one to
        // the other with GetComponent.
        Toys* toy = Item(name, pos);
        return toy->gameObject()->AddComponent<T>();
    }
    // Drags the item into the right hand of the character at x.
    void IntoRightHand(Goods* g, float x) { Drag(g, {{x - 1, -1}, {x + 0.45f, -0.2f}}); }
};

TEST_F(SoundPropsTest, TappingTwiceRestartsTheSoundInsteadOfLayeringIt) {
    engine::GameObject* o = Obj("Piano", LocRoot()->gameObject());
    auto* piano = o->AddComponent<ClickPlaySound>();
    piano->soundType = SoundType::dezo_piano;
    Frame();
    // Two taps must leave two plays, one stop and one sounding channel. Layered sounds would show
    // as two channels and no stop.
    for (int i = 0; i < 2; ++i) {
        piano->Press(Px(0, 0));
        piano->Release(Px(0, 0));
        Frame();
    }
    EXPECT_EQ(Sounding("dezo_piano"), 1);
    EXPECT_EQ(Ops("dezo_piano", "play"), 2);
    EXPECT_EQ(Ops("dezo_piano", "stop"), 1) << "the first was cut off by the second";
    const std::vector<std::string> events = AnalyticsNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), ClickPlaySound::kClickEvent), 0)
        << "taps without the effect are not counted";
}

TEST_F(SoundPropsTest, ATapWithTheEffectCountsAndStopsTheParticlesTwoSecondsAfterTheLastTap) {
    engine::GameObject* o = Obj("Drum", LocRoot()->gameObject());
    engine::GameObject* sparkle = Obj("Sparkle", o);
    auto* ps = sparkle->AddComponent<engine::ParticleSystem>();
    // The particles neither play on awake nor start active, so finding them on after the tap shows
    // that the tap did it.
    ps->playOnAwake = false;
    sparkle->SetActive(false);
    auto* drum = o->AddComponent<ClickPlaySound>();
    drum->soundType = SoundType::dezo_drum;
    drum->par = ps;
    drum->iseffect = true;
    Frame();
    drum->Press(Px(0, 0));
    drum->Release(Px(0, 0));
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    // The taps come at 0 s and 1.5 s. At 3.0 s the first tap's stop, due at 2.0 s, would have
    // shown, while the second's is due at 3.5 s; the last check falls at 3.6 s.
    Seconds(1.5f);
    drum->Press(Px(0, 0));
    drum->Release(Px(0, 0));
    Seconds(1.5f);
    EXPECT_TRUE(ps->isPlaying()) << "the first tap's stop was cancelled";
    Seconds(0.6f);
    EXPECT_FALSE(ps->isPlaying());
    const std::vector<std::string> events = AnalyticsNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), ClickPlaySound::kClickEvent), 2);
}

TEST_F(SoundPropsTest, AHeldInstrumentLoopsRestartsInAnotherHandAndFallsSilentOnTheGround) {
    Figure("Zhu", {-4, 0, 0});
    Figure("Mao", {4, 0, 0});
    auto* guitar = Instrument<ClickPlaySound>("Guitar", {0, -2, 0});
    guitar->soundType = SoundType::dezo_guitar;
    Frame();
    IntoRightHand(guitar->GetComponent<Toys>(), -4);
    ASSERT_EQ(Holder(guitar->GetComponent<Toys>()), "RArm");
    Seconds(0.5f);
    EXPECT_EQ(Sounding("dezo_guitar", true), 1) << "a held instrument loops";
    Seconds(3);
    EXPECT_EQ(Sounding("dezo_guitar", true), 1) << "without end";

    // Clearing the trace here makes the counts below cover the change of hands alone, without the
    // first start.
    engine::Trace::Get().Clear();
    IntoRightHand(guitar->GetComponent<Toys>(), 4);
    ASSERT_EQ(Holder(guitar->GetComponent<Toys>()), "RArm");
    Seconds(0.5f);
    EXPECT_EQ(Ops("dezo_guitar", "stop"), 1) << "the lift out of the first hand stops it";
    EXPECT_EQ(Ops("dezo_guitar", "play"), 1) << "the second hand starts it again";
    EXPECT_EQ(Sounding("dezo_guitar", true), 1);

    // The guitar is let go at y -2, away from both figures, and the following second gives it time
    // to drop to the ground line at -3.
    Drag(guitar->GetComponent<Toys>(), {{2, -1}, {0, -2}});
    Seconds(1);
    EXPECT_EQ(Holder(guitar->GetComponent<Toys>()), "");
    EXPECT_EQ(Sounding("dezo_guitar"), 0);
}

TEST_F(SoundPropsTest, AFreedChannelCarryingAnotherSoundIsLeftAlone) {
    Figure("Zhu", {-4, 0, 0});
    auto* guitar = Instrument<ClickPlaySound>("Guitar", {0, -2, 0});
    guitar->soundType = SoundType::dezo_guitar;
    Frame();
    IntoRightHand(guitar->GetComponent<Toys>(), -4);
    AudioManager::Instance()->StopAllSound();
    Seconds(0.2f);
    // Every free channel gets the other sound, the guitar's old one among them.
    const std::size_t channels = AudioManager::Instance()->SourceItems.size();
    // The number of channels is read before the loop, so the loop ends even if PlaySound adds
    // channels while it runs.
    for (std::size_t i = 0; i < channels; ++i) AudioManager::Instance()->PlaySound(SoundType::fountain, true);
    // Without this the test would prove nothing: the guitar must still point at a channel that now
    // plays the fountain.
    ASSERT_EQ(guitar->sourceItem->audioname, "fountain") << "the freed channel was handed out again";
    const int before = Sounding("fountain");
    // EndAudio is called while the remembered channel belongs to another sound. An unchanged count
    // of fountains shows that the clip name, not just the stored reference, decides whether the
    // channel is stopped.
    guitar->EndAudio();
    Frame();
    EXPECT_EQ(Sounding("fountain"), before);
}

// Adds the floor and a SceneMusicGlobal, whose musicSounds list holds the tracks of the held
// instruments in the order they were picked up.
class StageTest : public SoundPropsTest {
protected:
    engine::Ref<SceneMusicGlobal> music;
    void SetUp() override {
        SoundPropsTest::SetUp();
        Floor(-3);
        music = Obj("SceneMusic", LocRoot()->gameObject())->AddComponent<SceneMusicGlobal>();
        Frame();
    }
    Stage_DragPlaySound* Stage(const std::string& name, engine::Vector3 pos, SoundType track) {
        Toys* toy = Item(name, pos);
        auto* s = toy->gameObject()->AddComponent<Stage_DragPlaySound>();
        // These fields are filled in after AddComponent and before the first Frame. The glow
        // starts switched off, so a test that finds it on knows the component turned it on.
        s->thisGoods = toy;
        s->soundType = track;
        s->effect = Obj("Glow", toy->gameObject());
        s->effect->SetActive(false);
        Frame();
        return s;
    }
    // Not a plain getter: each call moves the world on by 1.1 s before it reads the clip name.
    std::string Music() {
        Seconds(1.1f);  // past the fade out and in
        return AudioManager::Instance()->GetNowMusicClipName();
    }
};

TEST_F(StageTest, TwoHeldInstrumentsStackTheirTracksAndPuttingThemDownBringsBackTheLocationMusic) {
    Figure("Zhu", {-4, 0, 0});
    Figure("Mao", {4, 0, 0});
    auto* piano = Stage("Piano", {-1, -2, 0}, SoundType::dezo_piano);
    auto* drum = Stage("Drum", {1, -2, 0}, SoundType::dezo_drum);
    IntoRightHand(piano->thisGoods.Get(), -4);
    IntoRightHand(drum->thisGoods.Get(), 4);
    EXPECT_EQ(music->musicSounds, (std::vector<SoundType>{SoundType::dezo_piano, SoundType::dezo_drum}));
    EXPECT_TRUE(piano->effect->activeSelf());
    EXPECT_EQ(Music(), "dezo_drum");

    // The piano is the older entry, so this removes a track from below the one playing. The list
    // goes from piano and drum to drum alone, and then to empty once the drum is put down.
    Drag(piano->thisGoods.Get(), {{-2, -1}, {-1, -2}});
    EXPECT_FALSE(piano->effect->activeSelf());
    EXPECT_EQ(Music(), "dezo_drum") << "the second one's track plays";
    Drag(drum->thisGoods.Get(), {{2, -1}, {1, -2}});
    EXPECT_TRUE(music->musicSounds.empty());
    EXPECT_EQ(Music(), "ElvesHole_Bg") << "the location's own music is back";
}

TEST_F(StageTest, ALocationSwitchTakesTheTrackOffAndTheClosingScreenPutsItBackWhileHeld) {
    Figure("Zhu", {-4, 0, 0});
    auto* piano = Stage("Piano", {-1, -2, 0}, SoundType::dezo_piano);
    // Nobody picks this drum up; it shows that closing the loading screen restores held
    // instruments, not every stage prop.
    auto* loose = Stage("Drum", {1, -2, 0}, SoundType::dezo_drum);
    IntoRightHand(piano->thisGoods.Get(), -4);
    MyEvent::Instance()->_StartLoadingScene();
    EXPECT_TRUE(music->musicSounds.empty());
    EXPECT_FALSE(piano->effect->activeSelf());
    MyEvent::Instance()->_CloseLoading(SceneNameType::Dungeon);
    EXPECT_EQ(music->musicSounds, (std::vector<SoundType>{SoundType::dezo_piano})) << "whatever the location";
    EXPECT_TRUE(piano->effect->activeSelf());
    EXPECT_FALSE(loose->effect->activeSelf()) << "an instrument nobody holds stays off";
}

TEST_F(StageTest, WithoutAMusicStackTheSwitchGoesOnAndTheOtherListenersRun) {
    Figure("Zhu", {-4, 0, 0});
    auto* piano = Stage("Piano", {-1, -2, 0}, SoundType::dezo_piano);
    IntoRightHand(piano->thisGoods.Get(), -4);
    // Destroyed at once rather than at a later frame, so Instance() is already null when the
    // loading events fire.
    engine::object::DestroyImmediate(music->gameObject());
    ASSERT_EQ(SceneMusicGlobal::Instance(), nullptr);
    bool laterRan = false;
    // Added after the piano was set up, so its call shows that the missing music stack did not cut
    // the event short.
    MyEvent::Instance()->startLoadingScene.Add("later", [&laterRan] { laterRan = true; });
    MyEvent::Instance()->_StartLoadingScene();
    EXPECT_TRUE(laterRan);
    EXPECT_FALSE(piano->effect->activeSelf());
    MyEvent::Instance()->_CloseLoading(SceneNameType::ElvesHole);
    EXPECT_TRUE(piano->effect->activeSelf());
    // The listener holds a reference to the local laterRan and must be gone before the test
    // returns. The checks above are EXPECTs, which do not leave the function, so this line is
    // reached even when one fails.
    MyEvent::Instance()->startLoadingScene.Remove("later");
}

TEST_F(SoundPropsTest, ABackgroundSoundLoopsOnceFromThePropAndAgainOnEachEntry) {
    engine::GameObject* o = Obj("Spring", LocRoot()->gameObject());
    o->transform()->SetPosition({7, 2, 0});
    auto* bg = o->AddComponent<PlaySound_3Dbg>();
    bg->soundItem = SoundType::fountain;
    bg->sceneType = SceneNameType::ElvesHole;
    Frame();
    ASSERT_EQ(Sounding("fountain", true), 1);
    AudioSourceItem* channel = bg->sourceItem.Get();
    EXPECT_EQ(channel->transform()->parent(), o->transform());
    // The prop stands at y 2 but its channel is expected at world y 0: it is a child of the prop
    // and shares its x, not its height.
    EXPECT_TRUE(Near(channel->transform()->position(), {7, 0, 0}));
    EXPECT_FLOAT_EQ(channel->audioSource->spatialBlend(), 1.0f);

    MyEvent::Instance()->_LoadSceneDone(SceneNameType::ElvesHole);
    Seconds(0.2f);
    EXPECT_EQ(Sounding("fountain", true), 1) << "the loop still running is stopped first";
    MyEvent::Instance()->_LoadSceneDone(SceneNameType::Dungeon);
    Seconds(0.2f);
    // One play came from the first Frame and one from the ElvesHole entry; the Dungeon entry must
    // not add a third.
    EXPECT_EQ(Ops("fountain", "play"), 2) << "another location's entry starts nothing";

    AudioManager::Instance()->StopAllSound();
    Seconds(0.2f);
    MyEvent::Instance()->_LoadSceneDone(SceneNameType::ElvesHole);
    EXPECT_EQ(Sounding("fountain", true), 1) << "after a switch stopped every sound";
}

}  // namespace
